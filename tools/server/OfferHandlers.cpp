// The offers the lobby opens and the rewards they pay.
//
// Packs: the starter pack (offer kind 2) and the premium pack (kind 3).
// Opening records the offer once, with its limit time from the server clock;
// asking again answers the stored record and never moves the limit. A pack
// already used is refused, and a pack only opens for a player who holds the
// first item its shop row sells (the starter pack's comes as a challenge
// reward; the premium pack offers the merge of an item the player has).
//
// First purchase (offer kind 1): the gift is paid once, after the account's
// first purchase.
//
// Growth fund: every reward row of the fund table sits on one track of one
// page. A claim pays every row of its track from the stored index + 1 up to
// the claimed row and stores that index, so no row below it is lost.

#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/rtDataProgress.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"

namespace server {

namespace {

using tamrelData::rtDataEnum::TABLE;

constexpr int kFirstPurchase = 1;
constexpr int kStarterPack = 2;
constexpr int kPremiumPack = 3;

// The pack offers' own refusals.
constexpr int kStarterPackNotCondition = 2902;
constexpr int kPremiumPackNotCondition = 2906;
constexpr int kShopNotYetBought = 80004;

bool Has(int64_t set, int bit) { return bit >= 0 && bit < 63 && ((set >> bit) & 1) != 0; }

// The item a pack row sells first ("indexBuyItem"); 0 when the row has none.
int32_t PackFirstItem(const ServerConfig& config, const char* rowKey) {
    const Json& row = config.shopInfo.is_object() ? config.shopInfo.value(rowKey, Json::object()) : Json{};
    return row.is_object() ? row.value("indexBuyItem", 0) : 0;
}

Json OpenPack(GameCall& call, int kind, const char* limitKey) {
    Player& player = *call.player;
    Json& bm = player.BMState();
    // Check: a used pack is never opened again; an open one answers its record as it stands.
    Require(!Has(bm["use"].get<int64_t>(), kind), code::kShopAlreadyBought, "the pack was used");
    if (Has(bm["open"].get<int64_t>(), kind)) return Json{{"userBM", player.BMRoot()}};
    const bool starter = kind == kStarterPack;
    const int32_t item = PackFirstItem(call.services.config, starter ? "shopStarterPack" : "shopPremiumPack");
    Require(item != 0 && player.Count(item) > 0, starter ? kStarterPackNotCondition : kPremiumPackNotCondition,
            "the pack's first item is not held");
    // Apply: the offer is open from now on, until its limit on the server clock.
    bm["open"] = bm["open"].get<int64_t>() | (int64_t{1} << kind);
    bm[limitKey] = call.now + call.services.config.offerOpenSeconds;
    return Json{{"userBM", player.BMRoot()}};
}

Json FirstPurchaseReward(GameCall& call) {
    Player& player = *call.player;
    Json& bm = player.BMState();
    // Check: once, and only after a purchase.
    Require(!Has(bm["use"].get<int64_t>(), kFirstPurchase), code::kShopAlreadyBought, "the gift was claimed");
    Require(player.ShopState()["purchaseCount"].get<int64_t>() > 0, kShopNotYetBought, "nothing was bought yet");
    const Json& gift = call.services.config.gameInfo.is_object()
                           ? call.services.config.gameInfo.value("firstPurchaseInfo", Json::object())
                           : Json::object();
    std::vector<std::pair<int32_t, int64_t>> pays;
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const int32_t idx = gift.is_object() ? gift.value("indexItem_" + n, 0) : 0;
        const int64_t count = gift.is_object() ? gift.value("itemCount_" + n, int64_t{0}) : 0;
        if (idx == 0 || count <= 0) continue;
        Require(call.services.content.Item(idx) != nullptr, code::kBadRequest, "the gift names no item");
        pays.emplace_back(idx, count);
    }
    Require(!pays.empty(), code::kBadRequest, "the gift pays nothing");
    // Apply.
    for (const auto& [idx, count] : pays) player.Grant(idx, count);
    bm["use"] = bm["use"].get<int64_t>() | (int64_t{1} << kFirstPurchase);
    return Json{{"userBM", player.BMRoot()}, {"items", player.ChangedItems()}};
}

// ---- growth fund ----

// The unlock content that opens a fund page (1 to 3), 0 for none.
int64_t PageUnlock(int32_t page) {
    switch (page) {
        case 1: return static_cast<int64_t>(tamrelData::CommDefine::UnlockContentsType::UCT_GrowthFund);
        case 2: return static_cast<int64_t>(tamrelData::CommDefine::UnlockContentsType::UCT_SergeantFund);
        case 3: return static_cast<int64_t>(tamrelData::CommDefine::UnlockContentsType::UCT_LieutenantFund);
        default: return 0;
    }
}

std::vector<const qlData::rtDataGrowthFundReward*> FundRows() {
    std::vector<const qlData::rtDataGrowthFundReward*> rows;
    const auto* method = tamrelData::theManagerData::Method();
    if (const auto* table = method ? method->GetTable(TABLE::GrowthFundReward) : nullptr)
        for (const auto& [index, row] : *table)
            if (const auto* r = dynamic_cast<const qlData::rtDataGrowthFundReward*>(row)) rows.push_back(r);
    return rows;
}

Json GrowthFundReward(GameCall& call) {
    // Read.
    const auto index = static_cast<int32_t>(call.body.Int("indexReward", 1, INT32_MAX));
    Player& player = *call.player;
    const std::vector<const qlData::rtDataGrowthFundReward*> rows = FundRows();
    const qlData::rtDataGrowthFundReward* claimed = nullptr;
    for (const auto* r : rows)
        if (r->Index == index) claimed = r;
    if (claimed == nullptr) throw RequestError(code::kShopItemInvalid, "no fund row of that index");
    const auto grade = static_cast<int32_t>(claimed->m_eGrowthFundGradeType);
    const std::string key = GrowthFundIndexKey(grade);
    Require(!key.empty(), code::kShopItemInvalid, "the fund row names no track");
    const int64_t unlock = PageUnlock(static_cast<int32_t>(claimed->m_eGrowthFundPageNumType));
    // Check: the page, the track, the level, and a row above the stored one.
    Require(unlock != 0 && Has(player.account().unlockContents, static_cast<int>(unlock)), kShopNotYetBought,
            "the fund page is locked");
    Json& fund = player.GrowthFundState();
    Require(Has(fund["grade"].get<int64_t>(), grade), kShopNotYetBought, "the fund track is not open");
    Require(player.account().level >= claimed->m_nLevel, kShopNotYetBought, "the row's level is not reached");
    const int64_t stored = fund.value(key, int64_t{0});
    Require(index > stored, code::kShopAlreadyBought, "the fund row was claimed");
    std::vector<std::pair<int32_t, int64_t>> pays;
    for (const auto* r : rows) {
        if (static_cast<int32_t>(r->m_eGrowthFundGradeType) != grade || r->Index <= stored || r->Index > index)
            continue;
        const int32_t item = r->linkRewardItem.GetDataIndex();
        Require(call.services.content.Item(item) != nullptr && r->m_nItemCount > 0, code::kBadRequest,
                "the fund row pays nothing");
        pays.emplace_back(item, r->m_nItemCount);
    }
    // Apply.
    for (const auto& [item, count] : pays) player.Grant(item, count);
    fund[key] = index;
    return Json{{"userGrowthFundReward", player.GrowthFundRoot()}, {"items", player.ChangedItems()}};
}

}  // namespace

std::string GrowthFundIndexKey(int32_t grade) {
    const int32_t track = grade % 10;
    if (track < 1 || track > 3) return {};
    const char* kind = grade < 10 ? "Free" : grade < 20 ? "Premium" : grade < 30 ? "Special" : nullptr;
    return kind ? std::string("indexReward") + kind + "_" + std::to_string(track) : std::string();
}

void OpenFundPageTrack(Player& player, int64_t unlockType) {
    for (int32_t page = 1; page <= 3; ++page) {
        if (PageUnlock(page) != unlockType) continue;
        // The page's free track (grade = page) opens with the page.
        Json& fund = player.GrowthFundState();
        fund["grade"] = fund["grade"].get<int64_t>() | (int64_t{1} << page);
    }
}

void AddOfferRoutes(GameRoutes& routes) {
    routes.Add("bm/starter_pack/open", "NPDT_StarterPackOpen",
               [](GameCall& call) { return OpenPack(call, kStarterPack, "starterLimit"); });
    routes.Add("bm/premium_pack/open", "NPDT_PremiumPackOpen",
               [](GameCall& call) { return OpenPack(call, kPremiumPack, "premiumLimit"); });
    routes.Add("bm/first_purchase/reward", "NPDT_FirstPurchaseReward", FirstPurchaseReward);
    routes.Add("growthFund/reward", "NPDT_GrowthFundReward", GrowthFundReward);
}

}  // namespace server
