/*
 * Sells a shop row paid with money and settles the store receipt behind the purchase. BuyCashRow
 * checks the receipt, lets SellCashRow pick the rule by the row's category, and only then records
 * the receipt as redeemed and raises the purchase count. Bought packs and fund tracks are
 * remembered as bits in the player's own state, which later sales test. A refusal is thrown as
 * RequestError, and the code here undoes nothing itself, so the caller's transaction has to cover
 * the whole call.
 */
#include "tools/server/CashRowRules.h"

#include "Script/Data/CommDefine.h"
#include "platform/Log.h"
#include "tools/server/BonusRules.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ServerDatabase.h"
#include "tools/server/ShopOffers.h"
#include "tools/server/StoreReceipt.h"

namespace server {

namespace {

// Comes to 2,592,000 seconds; a receipt of exactly that age still passes.
constexpr int64_t kReceiptMaxAgeSeconds = int64_t{30} * 24 * 3600;

// The offer kind (its bit in "open" and "use"), limit key and refusal codes of one pack.
struct Pack {
    int kind;
    const char* limitKey;
    int notOpen, used, timeOver;
};
// Kinds 2 and 3 are the bits worth 4 and 8, so both packs share one "open" and one "use" number.
constexpr Pack kStarterPack{2, "starterLimit", 2903, 2904, 2905};
constexpr Pack kPremiumPack{3, "premiumLimit", 2907, 2908, 2909};

// A bit outside 0 to 62 reads as unset, which keeps the shift defined and off the sign bit. With
// set 12, bits 2 and 3 are set and bit 1 is not.
bool Has(int64_t set, int64_t bit) { return bit >= 0 && bit < 63 && ((set >> bit) & 1) != 0; }

// Hands rows to `visit` until it returns true. A category may hold a single row as an object or
// several in an array; anything else is passed over.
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

const Pack* PackOf(const std::string& category) {
    if (category == "shopStarterPack") return &kStarterPack;
    if (category == "shopPremiumPack") return &kPremiumPack;
    return nullptr;
}

Json& FundState(Player& player) { return Section(player.account().state, "fund", Json{{"grade", 0}}); }

// A slot missing from the row reads as 0 and is skipped, and so is an item the content does not
// know, without failing the sale.
void GrantRowItems(Player& player, const ServerContent& content, const Json& row) {
    const char* const keys[][2] = {
        {"indexBuyItem", "buyItemCount"}, {"indexBuyItem_2", "buyItemCount_2"}, {"indexBuyItem_3", "buyItemCount_3"}};
    for (const auto& key : keys) {
        const int32_t idx = row.value(key[0], 0);
        const int64_t count = row.value(key[1], int64_t{0});
        if (idx != 0 && count > 0 && content.Item(idx) != nullptr) player.Grant(idx, count);
    }
}

void SellPack(GameCall& call, const Pack& pack, const Json& row) {
    Json& bm = call.player->BMState();
    // Tested before the open bit, so a bought pack answers `used` even after it has closed.
    Require(!Has(bm["use"].get<int64_t>(), pack.kind), pack.used, "the pack was bought already");
    Require(Has(bm["open"].get<int64_t>(), pack.kind), pack.notOpen, "the pack is not open");
    Require(call.now <= bm[pack.limitKey].get<int64_t>(), pack.timeOver, "the pack's time is over");
    // Sets only this pack's bit: a "use" of 4 becomes 12 when kind 3 is sold.
    bm["use"] = bm["use"].get<int64_t>() | (int64_t{1} << pack.kind);
    GrantRowItems(*call.player, call.services.content, row);
}

void SellMembership(GameCall& call, const ShopRowRef& ref) {
    // An open membership is extended from its end, an ended or new one runs from now.
    Require(ApplyMembershipPurchase(*call.player, call.services.config, static_cast<int32_t>(ref.Index()), call.now),
            code::kShopItemInvalid, "no membership is sold by the row");
    GrantRowItems(*call.player, call.services.content, *ref.row);
    // A larger energy maximum may restart the recharge.
    call.player->ChargeEnergy();
}

void SellFundTrack(GameCall& call, const Json& row) {
    const int64_t grade = row.value("gradeNum", int64_t{-1});
    // A missing "gradeNum" reads as -1 and is refused, like 0; the upper bound matches what Has
    // can read back, so the bit of a sold track is found again.
    Require(grade > 0 && grade < 63, code::kShopItemInvalid, "the fund row names no track");
    Json& fund = FundState(*call.player);
    Require(!Has(fund["grade"].get<int64_t>(), grade), code::kShopAlreadyBought, "the fund track was bought already");
    fund["grade"] = fund["grade"].get<int64_t>() | (int64_t{1} << grade);
    GrantRowItems(*call.player, call.services.content, row);
}

}  // namespace

int64_t ShopRowRef::Index() const { return row ? row->value("idx", int64_t{0}) : 0; }
std::string ShopRowRef::ProductId() const { return row ? row->value("sku", std::string()) : std::string(); }

// The first match wins, and its row points into `shopInfo`, which must outlive the result. A row
// without "idx" counts as 0.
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
    // Without this, a row whose "sku" is empty would match an empty id.
    if (productId.empty()) return found;
    EachRow(shopInfo, [&](const std::string& category, const Json& row) {
        // Looked up with its type tested, since value() would throw on a "sku" that is not a
        // string.
        auto it = row.find("sku");
        if (it == row.end() || !it->is_string() || it->get<std::string>() != productId) return false;
        found = {category, &row};
        return true;
    });
    return found;
}

void SellCashRow(GameCall& call, const ShopRowRef& ref) {
    using tamrelData::CommDefine::ItemType;
    if (ref.row == nullptr) throw RequestError(code::kShopItemInvalid, "no shop row has that index");
    const Json& row = *ref.row;
    const auto payType = static_cast<ItemType>(call.services.content.ItemType(row.value("indexPaymentItem", 0)));
    Require(payType == ItemType::IT_Cash, code::kShopItemInvalid, "the row is not paid with money");
    Require(!ref.ProductId().empty(), code::kShopItemInvalid, "the row sells no store product");
    const std::string& category = ref.category;
    if (const Pack* pack = PackOf(category)) return SellPack(call, *pack, row);
    if (category == "shopMembership") return SellMembership(call, ref);
    if (category == "shopGrowthFund") return SellFundTrack(call, row);
    // Ruby rows, stage packages and the tab's other rows keep the tab's own rules.
    if (!SellShopTabRow(call, category, row, call.player->ShopState()))
        throw RequestError(code::kShopItemInvalid, "the row's category is not sold for money");
}

Json BuyCashRow(GameCall& call, const ShopRowRef& ref) {
    Player& player = *call.player;
    const int64_t shopIndex = ref.Index();
    // Read: the receipt. Every flaw of it answers the same code, and nothing about it is logged but its id.
    const Json& body = call.body.json();
    const Json receipt = body.contains("receipt") ? body["receipt"] : Json();
    std::string why;
    auto checked = StoreReceipt::Verify(receipt, call.services.storeKey, why);
    if (!checked) throw RequestError(code::kShopItemInvalid, why);
    Require(checked->productId == ref.ProductId(), code::kShopItemInvalid, "the receipt is for another product");
    // The product alone does not settle the row, as two rows may carry the same "sku".
    Require(checked->shopIndex == shopIndex, code::kShopItemInvalid, "the receipt is for another row");
    Require(checked->loginId == player.account().loginId, code::kShopItemInvalid, "the receipt is another account's");
    // Comes before the age test, which a future date would pass with a negative age.
    Require(checked->purchasedAt <= call.now, code::kShopItemInvalid, "the receipt is dated in the future");
    Require(call.now - checked->purchasedAt <= kReceiptMaxAgeSeconds, code::kShopItemInvalid, "the receipt is too old");
    // Looked up before the sale, so a used receipt is refused before the player's state changes.
    const bool redeemed =
        call.services.db.QueryOne("SELECT 1 FROM store_redeemed WHERE receipt_id = ?1", {checked->receiptId})
            .has_value();
    Require(!redeemed, code::kShopAlreadyBought, "the receipt was redeemed already");

    // Check and apply: the row's own rules, as when the store charged it; then the receipt is used up.
    try {
        SellCashRow(call, ref);
    } catch (const RequestError& e) {
        // 80001 means this receipt was used, and its holder drops it; a row sold out
        // for the account is a refusal of the receipt, which the store refunds.
        if (e.code == code::kShopAlreadyBought) throw RequestError(code::kShopItemInvalid, e.what());
        throw;
    }
    // Written only after the sale went through: a refused row leaves the receipt unused.
    call.services.db.Query(
        "INSERT INTO store_redeemed (receipt_id, account_id, shop_index, redeemed_at) VALUES (?1, ?2, ?3, ?4)",
        {checked->receiptId, player.account().id, shopIndex, call.now});
    Json& shop = player.ShopState();
    shop["purchaseCount"] = shop["purchaseCount"].get<int64_t>() + 1;
    eng::Log::Info("[Server] shop/buy: receipt " + checked->receiptId + " redeemed");
    return Json{{"items", player.ChangedItems()},
                {"userShop", player.ShopRoot()},
                {"userBM", player.BMRoot()},
                {"arrMembership", player.MembershipRoot()},
                {"userGrowthFundReward", player.GrowthFundRoot()}};
}

}  // namespace server
