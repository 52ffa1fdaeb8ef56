// The energy recharge and the shop purchase. Energy is charged from the
// server clock alone; a purchase names a row of the server's own shop
// configuration and everything else (price, payment, what it gives, where a
// ladder stands, an ad row's daily count and wait) is the server's.

#include <cmath>
#include <string>

#include "Script/Data/CommDefine.h"
#include "platform/Log.h"
#include "tools/server/BonusRules.h"
#include "tools/server/CashRowRules.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ShopOffers.h"

namespace server {

namespace {

using tamrelData::CommDefine::ItemType;

constexpr int32_t kShopMarketType = 1;

Json ChargeEnergy(GameCall& call) {
    Player& player = *call.player;
    const int32_t energyIdx = call.services.config.energyIdx;
    const int64_t before = player.Count(energyIdx);
    player.ChargeEnergy();
    // Check: only a due charge below the maximum gives anything.
    Require(player.Count(energyIdx) > before, code::kEnergyNotDue, "no energy charge is due");
    ItemRecord* energy = player.Find(energyIdx);
    return Json{{"items", Json::array({player.ItemJson(*energy)})}};
}

// The ladder of one energy type in configuration order.
std::vector<const Json*> Ladder(const Json& shopInfo, int64_t energyType) {
    std::vector<const Json*> rows;
    auto all = shopInfo.find("shopEnergy");
    if (all == shopInfo.end() || !all->is_array()) return rows;
    for (const Json& row : *all)
        if (row.is_object() && row.value("energyType", int64_t{-1}) == energyType) rows.push_back(&row);
    return rows;
}

// Checks that the row is the next one of its ladder; returns the ladder's key in the shop record.
const char* CheckLadder(const Json& shopInfo, const Json& row, Json& shop) {
    const int64_t type = row.value("energyType", int64_t{-1});
    const char* key = type == 0 ? "energyPayIdx" : "energyFreeIdx";
    Require(type == 0 || type == 1, code::kShopItemInvalid, "an energy row of no ladder");
    std::vector<const Json*> ladder = Ladder(shopInfo, type);
    const int64_t at = shop[key].get<int64_t>();
    size_t next = 0;
    if (at != 0) {
        next = ladder.size();
        for (size_t i = 0; i < ladder.size(); ++i)
            if ((*ladder[i])["idx"].get<int64_t>() == at) next = i + 1;
    }
    Require(next < ladder.size(), code::kShopEnergyDone, "the energy ladder is used up for today");
    Require(ladder[next] == &row, code::kShopItemInvalid, "only the next row of an energy ladder is sold");
    return key;
}

// A membership row: paid like any row, then the membership opens for its days, or,
// while it runs, its days are added to what is left.
Json BuyMembership(GameCall& call, const Json& row, int32_t payIdx, double price) {
    Player& player = *call.player;
    const ServerContent& content = call.services.content;
    const int32_t buyIdx = row.value("indexBuyItem", 0);
    const int64_t buyItemCount = row.value("buyItemCount", int64_t{0});
    const int32_t shopIdx = row.value("idx", 0);
    Require(call.services.config.MembershipOfferOfShopRow(shopIdx) != nullptr, code::kShopItemInvalid,
            "no membership is sold by the row");
    Require(content.Item(payIdx) != nullptr, code::kShopItemInvalid, "the row's payment is no item");
    Require(buyIdx == 0 || (content.Item(buyIdx) != nullptr && buyItemCount > 0), code::kShopItemInvalid,
            "the row's reward is no item");
    // Apply: Spend raises 2001 with the missing count before anything is granted.
    player.Spend(payIdx, static_cast<int64_t>(std::ceil(price)));
    if (buyIdx != 0) player.Grant(buyIdx, buyItemCount);
    ApplyMembershipPurchase(player, call.services.config, shopIdx, call.now);
    // A larger energy maximum may restart the recharge.
    player.ChargeEnergy();
    Json& shop = player.ShopState();
    shop["purchaseCount"] = shop["purchaseCount"].get<int64_t>() + 1;
    return Json{
        {"items", player.ChangedItems()}, {"userShop", player.ShopRoot()}, {"arrMembership", player.MembershipRoot()}};
}

Json BuyShopItem(GameCall& call) {
    // Read.
    const int64_t shopIndex = call.body.Int("shopIndex", 1, INT32_MAX);
    const int64_t buyCount = call.body.Int("buyCount", INT32_MIN, INT32_MAX);
    const int64_t marketType = call.body.Int("shopMarketType", INT32_MIN, INT32_MAX);
    Require(buyCount == 1, code::kShopItemInvalid, "a shop row is bought one at a time");
    Require(marketType == kShopMarketType, code::kBadRequest, "an unknown shop market");

    const ServerConfig& config = call.services.config;
    const ServerContent& content = call.services.content;
    Player& player = *call.player;
    ShopRowRef found = FindShopRow(config.shopInfo, shopIndex);
    if (!found.row) throw RequestError(code::kShopItemInvalid, "no shop row has that index");
    const Json& row = *found.row;
    const int32_t payIdx = row.value("indexPaymentItem", 0);
    const int32_t buyIdx = row.value("indexBuyItem", 0);
    const int64_t buyItemCount = row.value("buyItemCount", int64_t{0});
    const double price = row.value("paymentItemCount", 0.0);
    const auto payType = static_cast<ItemType>(content.ItemType(payIdx));

    Json& shop = player.ShopState();
    // A row paid with money is sold only against the store's receipt.
    if (payType == ItemType::IT_Cash) return BuyCashRow(call, found);
    if (found.category == "shopMembership") return BuyMembership(call, row, payIdx, price);
    if (found.category == "shopEnergy") {
        Require(buyIdx != 0 && content.Item(buyIdx) != nullptr && buyItemCount > 0, code::kShopItemInvalid,
                "the row gives nothing");
        const char* ladderKey = CheckLadder(config.shopInfo, row, shop);
        if (payType == ItemType::IT_AD) CheckShopAdRow(config, shop, shopIndex, call.now);
        const bool pays = payType != ItemType::IT_AD && payType != ItemType::IT_Free;
        // A fractional price is rounded up: the server never sells below the row's price.
        const auto cost = static_cast<int64_t>(std::ceil(price));
        Require(!pays || content.Item(payIdx) != nullptr, code::kShopItemInvalid, "the row's payment is no item");
        // Apply: Spend raises 2001 with the missing count before anything is granted.
        if (pays) player.Spend(payIdx, cost);
        player.Grant(buyIdx, buyItemCount);
        // Energy at or over the maximum stops the recharge; below it the recharge keeps its time.
        if (buyIdx == config.energyIdx) player.ChargeEnergy();
        shop[ladderKey] = shopIndex;
    } else if (!SellShopTabRow(call, found.category, row, shop)) {
        // Packs have their own requests.
        eng::Log::Warning("[Server] shop/buy: row " + std::to_string(shopIndex) + " of \"" + found.category +
                          "\" is not sold by this request");
        Require(false, code::kShopItemInvalid, "the row's category is not sold here");
    }
    shop["purchaseCount"] = shop["purchaseCount"].get<int64_t>() + 1;
    return Json{{"items", player.ChangedItems()}, {"userShop", player.ShopRoot()}};
}

}  // namespace

void AddShopRoutes(GameRoutes& routes) {
    routes.Add("item/energyCharge", "NPDT_ItemEnergyCharge", ChargeEnergy);
    routes.Add("shop/buy", "NPDT_ShopBuyItem", BuyShopItem);
}

}  // namespace server
