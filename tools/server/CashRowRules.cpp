#include "tools/server/CashRowRules.h"

#include <algorithm>

#include "Script/Data/CommDefine.h"
#include "Script/Data/rtDataMode.h"
#include "platform/Log.h"
#include "tools/server/BonusRules.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ServerDatabase.h"
#include "tools/server/StoreReceipt.h"

namespace server {

namespace {

constexpr int64_t kReceiptMaxAgeSeconds = int64_t{30} * 24 * 3600;
constexpr int kStarterPack = 2;
constexpr int kPremiumPack = 3;

// The refusal codes of one pack kind.
struct PackCodes {
    int kind;
    const char* limitKey;
    int notOpen, used, timeOver;
};
constexpr PackCodes kStarterCodes{kStarterPack, "starterLimit", 2903, 2904, 2905};
constexpr PackCodes kPremiumCodes{kPremiumPack, "premiumLimit", 2907, 2908, 2909};

bool Has(int64_t set, int64_t bit) { return bit >= 0 && bit < 63 && ((set >> bit) & 1) != 0; }

template <typename Visit>
void EachRow(const Json& shopInfo, Visit visit) {
    if (!shopInfo.is_object()) return;
    for (const auto& [category, value] : shopInfo.items()) {
        if (value.is_object()) {
            if (visit(category, value)) return;
            continue;
        }
        if (!value.is_array()) continue;
        for (const Json& row : value)
            if (row.is_object() && visit(category, row)) return;
    }
}

const PackCodes* PackOf(const std::string& category) {
    if (category == "shopStarterPack") return &kStarterCodes;
    if (category == "shopPremiumPack") return &kPremiumCodes;
    return nullptr;
}

// The player's stage number: the place of the current stage in the content's order, from 1.
int64_t StageNumber(Player& player, const ServerContent& content) {
    const int64_t at = player.StageState().value("stageIdx", int64_t{0});
    const auto& stages = content.Stages();
    for (size_t i = 0; i < stages.size(); ++i)
        if (stages[i]->Index == at) return static_cast<int64_t>(i) + 1;
    return 0;
}

Json& FundState(Player& player) { return Section(player.account().state, "fund", Json{{"grade", 0}}); }

int64_t StagePackageBought(Json& shop, int64_t idx) {
    Json& bought = shop["stagePackageBought"];
    if (!bought.is_object()) bought = Json::object();
    return bought.value(std::to_string(idx), int64_t{0});
}

void GrantRowItems(Player& player, const ServerContent& content, const Json& row) {
    const char* const keys[][2] = {{"indexBuyItem", "buyItemCount"},
                                   {"indexBuyItem_2", "buyItemCount_2"},
                                   {"indexBuyItem_3", "buyItemCount_3"},
                                   {"indexBuyItem_4", "buyItemCount_4"}};
    for (const auto& key : keys) {
        const int32_t idx = row.value(key[0], 0);
        const int64_t count = row.value(key[1], int64_t{0});
        if (idx != 0 && count > 0 && content.Item(idx) != nullptr) player.Grant(idx, count);
    }
}

// Applies the row after CheckCashRow passed.
void ApplyCashRow(Player& player, const GameServices& services, const ShopRowRef& ref, int64_t now) {
    const Json& row = *ref.row;
    const std::string& category = ref.category;
    if (category == "shopMembership") {
        ApplyMembershipPurchase(player, services.config, static_cast<int32_t>(ref.Index()), now);
    } else if (const PackCodes* pack = PackOf(category)) {
        Json& bm = player.BMState();
        bm["use"] = bm["use"].get<int64_t>() | (int64_t{1} << pack->kind);
    } else if (category == "shopGrowthFund") {
        Json& fund = FundState(player);
        fund["grade"] = fund["grade"].get<int64_t>() | (int64_t{1} << row.value("gradeNum", 0));
    } else if (category == "shopStagePackage") {
        Json& shop = player.ShopState();
        const int64_t bought = StagePackageBought(shop, ref.Index()) + 1;
        shop["stagePackageBought"][std::to_string(ref.Index())] = bought;
        // A package bought up leaves the offer: the client drops the stages listed here.
        if (bought >= row.value("limitCount", int64_t{1})) {
            Json& stages = shop["stagePackage"];
            if (!stages.is_array()) stages = Json::array();
            stages.push_back(row.value("stageNum", 0));
        }
    } else if (category == "shopRuby") {
        Json& shop = player.ShopState();
        const int64_t bit = row.value("doubleId", int64_t{-1});
        const int64_t used = shop.value("rubyDouble", int64_t{0});
        const int32_t bonusIdx = row.value("indexBonusItem", 0);
        const int64_t bonus = row.value("bonusItemCount", int64_t{0});
        if (bit >= 0 && bit < 63 && !Has(used, bit)) {
            if (bonusIdx != 0 && bonus > 0 && services.content.Item(bonusIdx) != nullptr) player.Grant(bonusIdx, bonus);
            shop["rubyDouble"] = used | (int64_t{1} << bit);
        }
    }
    GrantRowItems(player, services.content, row);
}

}  // namespace

int64_t ShopRowRef::Index() const { return row ? row->value("idx", int64_t{0}) : 0; }
std::string ShopRowRef::ProductId() const { return row ? row->value("productId", std::string()) : std::string(); }

ShopRowRef FindShopRow(const Json& shopInfo, int64_t idx) {
    ShopRowRef found;
    EachRow(shopInfo, [&](const std::string& category, const Json& row) {
        if (row.value("idx", int64_t{0}) != idx) return false;
        found = {category, &row};
        return true;
    });
    return found;
}

ShopRowRef FindProductRow(const Json& shopInfo, const std::string& productId) {
    ShopRowRef found;
    if (productId.empty()) return found;
    EachRow(shopInfo, [&](const std::string& category, const Json& row) {
        auto it = row.find("productId");
        if (it == row.end() || !it->is_string() || it->get<std::string>() != productId) return false;
        found = {category, &row};
        return true;
    });
    return found;
}

void CheckCashRow(Player& player, const GameServices& services, const ShopRowRef& ref, int64_t now) {
    using tamrelData::CommDefine::ItemType;
    Require(ref.row != nullptr, code::kShopItemInvalid, "no shop row has that index");
    const Json& row = *ref.row;
    const auto payType = static_cast<ItemType>(services.content.ItemType(row.value("indexPaymentItem", 0)));
    Require(payType == ItemType::IT_Cash, code::kShopItemInvalid, "the row is not paid with money");
    Require(!ref.ProductId().empty(), code::kShopItemInvalid, "the row sells no store product");
    const std::string& category = ref.category;
    if (const PackCodes* pack = PackOf(category)) {
        Json& bm = player.BMState();
        Require(!Has(bm["use"].get<int64_t>(), pack->kind), pack->used, "the pack was bought already");
        Require(Has(bm["open"].get<int64_t>(), pack->kind), pack->notOpen, "the pack is not open");
        Require(now <= bm[pack->limitKey].get<int64_t>(), pack->timeOver, "the pack's time is over");
    } else if (category == "shopMembership") {
        bool sold = false;
        for (const Json& o : services.config.gameInfo.value("membershipInfo", Json::array()))
            sold = sold || (o.is_object() && o.value("indexShopMembership", int64_t{0}) == ref.Index());
        Require(sold, code::kShopItemInvalid, "no membership is sold by the row");
    } else if (category == "shopGrowthFund") {
        const int64_t grade = row.value("gradeNum", int64_t{-1});
        Require(grade > 0 && grade < 63, code::kShopItemInvalid, "the fund row names no track");
        Require(!Has(FundState(player)["grade"].get<int64_t>(), grade), code::kShopAlreadyBought,
                "the fund track was bought already");
    } else if (category == "shopStagePackage") {
        Require(StageNumber(player, services.content) >= row.value("stageNum", int64_t{0}), code::kShopItemInvalid,
                "the stage package is not open yet");
        Require(StagePackageBought(player.ShopState(), ref.Index()) < row.value("limitCount", int64_t{1}),
                code::kShopAlreadyBought, "the stage package is bought up");
    }
    const int32_t buyIdx = row.value("indexBuyItem", 0);
    Require(buyIdx != 0 && services.content.Item(buyIdx) != nullptr && row.value("buyItemCount", int64_t{0}) > 0,
            code::kShopItemInvalid, "the row gives nothing");
}

Json BuyCashRow(GameCall& call, const ShopRowRef& ref) {
    Player& player = *call.player;
    const int64_t shopIndex = ref.Index();
    // Read: the receipt. Every flaw of it answers the same code, and nothing about it is logged but its id.
    const Json& raw = call.body.json().contains("receipt") ? call.body.json()["receipt"] : Json();
    std::string why;
    auto receipt = StoreReceipt::Verify(raw, call.services.storeKey, why);
    if (!receipt) throw RequestError(code::kShopItemInvalid, why);
    Require(receipt->productId == ref.ProductId(), code::kShopItemInvalid, "the receipt is for another product");
    Require(receipt->shopIndex == shopIndex, code::kShopItemInvalid, "the receipt is for another row");
    Require(receipt->loginId == player.account().loginId, code::kShopItemInvalid, "the receipt is another account's");
    Require(receipt->purchasedAt <= call.now, code::kShopItemInvalid, "the receipt is dated in the future");
    Require(call.now - receipt->purchasedAt <= kReceiptMaxAgeSeconds, code::kShopItemInvalid, "the receipt is too old");
    auto redeemed =
        call.services.db.QueryOne("SELECT 1 FROM store_redeemed WHERE receipt_id = ?1", {receipt->receiptId});
    Require(!redeemed, code::kShopAlreadyBought, "the receipt was redeemed already");
    // Check: the row's own rules, as when the store charged it.
    CheckCashRow(player, call.services, ref, call.now);

    // Apply.
    ApplyCashRow(player, call.services, ref, call.now);
    call.services.db.Query(
        "INSERT INTO store_redeemed (receipt_id, account_id, shop_index, redeemed_at) VALUES (?1, ?2, ?3, ?4)",
        {receipt->receiptId, player.account().id, shopIndex, call.now});
    Json& shop = player.ShopState();
    shop["purchaseCount"] = shop["purchaseCount"].get<int64_t>() + 1;
    eng::Log::Info("[Server] shop/buy: receipt " + receipt->receiptId + " redeemed");
    return Json{{"items", player.ChangedItems()},
                {"userShop", player.ShopRoot()},
                {"userBM", player.BMRoot()},
                {"arrMembership", player.MembershipRoot()},
                {"userGrowthFundReward", player.GrowthFundRoot()}};
}

}  // namespace server
