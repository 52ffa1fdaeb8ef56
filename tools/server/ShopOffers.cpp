/*
 * Sells shop rows and reports the player's shop record. SellShopTabRow picks a seller by category;
 * the seller checks its own limits, takes payment, hands out the goods and writes its progress
 * into the shared shop record. Crate draws are computed from the configured seed, the account id
 * and the record's drawCount, so they can be repeated. UserShopRoot and OpenStagePackages read
 * that record without changing it and apply the same day and limit rules as the sellers. Two
 * sellers compare row addresses, so the row passed in must be the element inside config.shopInfo,
 * not a copy.
 */
#include "tools/server/ShopOffers.h"

#include <algorithm>
#include <cmath>

#include "Script/Data/CommDefine.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "platform/Log.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ShopRules.h"

namespace server {

namespace {

using tamrelData::CommDefine::ItemType;

// Refusal codes handed to Require, used here beside the shared ones in code::.
constexpr int kRubyFreeDone = 80005;
constexpr int kDailyTimeOver = 80007;
constexpr int kSupplyFreeRemainTime = 80008;
// A supplyType other than this one is handled as the high crate.
constexpr int kSupplyNormal = 0;
constexpr int64_t kDaySeconds = 86400;

// Returns a reference into the config, or to one shared empty array when the key is missing or no
// array. Callers can loop without a check and may keep row addresses for as long as the config
// stays unchanged.
const Json& List(const ServerConfig& config, const char* key) {
    static const Json kNone = Json::array();
    auto it = config.shopInfo.find(key);
    return it != config.shopInfo.end() && it->is_array() ? *it : kNone;
}

// Reads a number from a record that may be null or no object; both give the fallback, as does a
// missing key.
int64_t I(const Json* shop, const char* key, int64_t fallback = 0) {
    return shop && shop->is_object() ? shop->value(key, fallback) : fallback;
}

// The record's day values count only while dayResetAt lies ahead. A null record reads 0 there and
// so is never of today.
bool Today(const Json* shop, int64_t now) { return I(shop, "dayResetAt") > now; }

// The first gold group of two or more rows: the free gold ladder.
std::vector<const Json*> GoldLadder(const ServerConfig& config) {
    // Groups keep the order in which their first row appears. A row with groupId 0 or less matches
    // no group and stays alone: ids 0, 0, 3, 3 make three groups, and the pair with id 3 is the
    // ladder.
    std::vector<std::vector<const Json*>> groups;
    for (const Json& row : List(config, "shopGold")) {
        const int64_t group = row.value("groupId", int64_t{0});
        auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
            return group > 0 && g.front()->value("groupId", int64_t{0}) == group;
        });
        if (same != groups.end())
            same->push_back(&row);
        else
            groups.push_back({&row});
    }
    for (auto& g : groups)
        if (g.size() >= 2) return g;
    return {};
}

// A guarantee counter as the record holds it, or the first row's start value.
int64_t Counter(const Json* shop, const char* key, const Json& list, const char* rowKey) {
    // An empty list has no first row to read, so the start is then 0.
    const int64_t start = list.empty() ? 0 : list.front().value(rowKey, int64_t{0});
    return I(shop, key, start);
}

Json Times(int64_t seconds) { return ServerClock::Utc(seconds); }

// The kind of payment follows from the type of the payment item, not from a field of the row.
ItemType PayType(const GameCall& call, const Json& row) {
    return static_cast<ItemType>(call.services.content.ItemType(row.value("indexPaymentItem", 0)));
}

// What the row costs in its own payment item (free and ad rows cost nothing).
void Pay(GameCall& call, const Json& row, Json& shop, double price) {
    const ItemType type = PayType(call, row);
    const int64_t idx = row.value("idx", int64_t{0});
    if (type == ItemType::IT_AD) {
        // This both checks and counts the ad, so Pay must run once per sale and before the goods
        // are granted.
        CheckShopAdRow(call.services.config, shop, idx, call.now);
        return;
    }
    // A money row was paid at the store: its receipt was checked before the sale.
    if (type == ItemType::IT_Free || type == ItemType::IT_Cash) return;
    // Only real items reach this point. A price of 2.5 spends 3.
    const int32_t payIdx = row.value("indexPaymentItem", 0);
    Require(call.services.content.Item(payIdx) != nullptr, code::kShopItemInvalid, "the row's payment is no item");
    // A fractional price is rounded up: the server never sells below the row's price.
    call.player->Spend(payIdx, static_cast<int64_t>(std::ceil(price)));
}

// Refuses a row without a known item or with a count below 1, so a broken row ends in a refusal
// instead of a sale that gives nothing.
void GrantRowItem(GameCall& call, const Json& row, int64_t count) {
    const int32_t buyIdx = row.value("indexBuyItem", 0);
    Require(buyIdx != 0 && call.services.content.Item(buyIdx) != nullptr && count > 0, code::kShopItemInvalid,
            "the row gives nothing");
    call.player->Grant(buyIdx, count);
}

// ---- the day's offers and the free rubies ----

void SellDaily(GameCall& call, const Json& row, Json& shop) {
    const int64_t idx = row.value("idx", int64_t{0});
    const int64_t day = call.now / kDaySeconds;
    // The same config, account and day give the same slots as in UserShopRoot, so what is sold
    // here is what the player was shown. Both must pass the same arguments.
    const std::vector<DailySlot> slots = DailyOffers(call.services.config, call.player->account().id, day);
    size_t at = slots.size();
    // The position in the day's slots, not the row index, is what dailyBuy is keyed by.
    for (size_t k = 0; k < slots.size(); ++k)
        if (slots[k].idx == idx) at = k;
    Require(at < slots.size(), kDailyTimeOver, "the row is not one of today's offers");
    Json& bought = shop["dailyBuy"];
    // The day's reset leaves an empty array, so it is filled with false up to kDailySlots before
    // bought[at] is read.
    if (!bought.is_array()) bought = Json::array();
    while (bought.size() < kDailySlots) bought.push_back(false);
    Require(!bought[at].get<bool>(), code::kShopAlreadyBought, "today's offer is bought");
    // The slot's count and discount, never the body's.
    const DailySlot& slot = slots[at];
    const int32_t buyType = call.services.content.ItemType(row.value("indexBuyItem", 0));
    const double unit = row.value("paymentItemCount", 0.0);
    // Equipment is priced per offer, other goods per piece.
    const double base = buyType == static_cast<int32_t>(ItemType::IT_Equip) ? unit : unit * slot.count;
    // off counts steps of ten percent, and the 0.5 with trunc rounds to the nearest whole. A unit
    // price of 100, count 2 and off 3 give a base of 200, less 60, so 140.5 is cut to 140.
    const double price = std::trunc(base - base * 0.01 * (slot.off * 10) + 0.5);
    Pay(call, row, shop, price);
    GrantRowItem(call, row, slot.count);
    bought[at] = true;
}

// Free ruby rows are claimed one after the other, with a wait between them. rubyFreeIdx holds the
// last row taken today and rubyFreeNextAt the earliest time for the next one.
void SellRubyFree(GameCall& call, const Json& row, Json& shop) {
    const int64_t idx = row.value("idx", int64_t{0});
    const int64_t taken = shop.value("rubyFreeIdx", int64_t{0});
    const Json* next = nullptr;
    // Finds the first listed row with an index above the last one taken. The rows must therefore
    // be listed by rising idx: listed as 3, 1, 2, taking row 3 would leave nothing to follow.
    for (const Json& r : List(call.services.config, "shopRubyFree"))
        if (!next && r.value("idx", int64_t{0}) > taken) next = &r;
    Require(next != nullptr, kRubyFreeDone, "today's free rubies are taken");
    // Compares addresses, so row has to be the config's own element.
    Require(next == &row, code::kShopItemInvalid, "the free rubies are taken in order");
    Require(call.now >= shop.value("rubyFreeNextAt", int64_t{0}), code::kShopWaitTime,
            "the free rubies' wait has not passed");
    Pay(call, row, shop, row.value("paymentItemCount", 0.0));
    GrantRowItem(call, row, row.value("buyItemCount", int64_t{0}));
    shop["rubyFreeIdx"] = idx;
    // StartShopDayOver clears rubyFreeIdx but not this time, so a running wait carries on past the
    // day's reset.
    shop["rubyFreeNextAt"] = call.now + row.value("waitTime", int64_t{0});
}

// ---- crates ----

struct Guarantee {
    const char* key;     // the record's counter
    const char* rowKey;  // the row's start value
    int32_t grade = 0;   // a guaranteed grade, or
    int32_t equipClass = -1;
    int32_t item = 0;  // a guaranteed item
};

// Gives null for an item that is not equipment as well as for an index without an item.
const qlData::rtDataItemEquip* Equip(const ServerContent& content, int32_t idx) {
    return dynamic_cast<const qlData::rtDataItemEquip*>(content.Item(idx));
}

// A pick among the group's entries that meet the guarantee; 0 when none does.
int32_t GuaranteedPick(const ServerContent& content, const std::vector<ProbabilityEntry>& group, const Guarantee& g,
                       uint64_t value) {
    // A fixed item is given as it is, without looking for it in the odds group.
    if (g.item != 0) return g.item;
    std::vector<ProbabilityEntry> meeting;
    int64_t total = 0;
    // Entries that meet the promise keep their weights relative to each other. With 30000 and
    // 10000 units left the total is 40000; a value of 75000 rolls 35000, passes the first entry
    // with 5000 left and picks the second.
    for (const ProbabilityEntry& e : group) {
        const auto* equip = Equip(content, e.idx);
        if (!equip) continue;
        if (g.grade != 0 && static_cast<int32_t>(equip->m_eEquipGrade) != g.grade) continue;
        if (g.equipClass >= 0 && static_cast<int32_t>(equip->m_eEquipClass) != g.equipClass) continue;
        meeting.push_back(e);
        total += e.units;
    }
    if (meeting.empty() || total <= 0) return 0;
    const auto roll = static_cast<int64_t>(value % static_cast<uint64_t>(total));
    int64_t left = roll;
    for (const ProbabilityEntry& e : meeting) {
        if (left < e.units) return e.idx;
        left -= e.units;
    }
    // With no negative units the roll is below the total and the loop has already returned; this
    // closes the remaining path.
    return meeting.back().idx;
}

// Draws the crate's items and grants them one by one. list supplies the counters' start values
// from its first row, so it must not be empty when guarantees are given. Payment is the caller's
// task and comes first.
void OpenCrate(GameCall& call, const Json& row, Json& shop, const Json& list,
               const std::vector<Guarantee>& guarantees) {
    const ServerContent& content = call.services.content;
    const auto* box = dynamic_cast<const qlData::rtDataItemRandomBox*>(content.Item(row.value("indexBuyItem", 0)));
    if (!box) throw RequestError(code::kShopItemInvalid, "the crate row sells no random box");
    const std::vector<ProbabilityEntry> group = ProbabilityGroup(call.services.config, box->m_nGroupId);
    // DrawFromGroup reads the last entry as its fallback, so an empty group must be refused here.
    Require(!group.empty(), code::kShopItemInvalid, "the crate's random box has no published odds");
    // A box that opens 10 times, sold with buyItemCount 2, makes 20 draws. Missing or smaller
    // values count as 1.
    const int64_t opens =
        static_cast<int64_t>(std::max(1, box->m_nOpenCount)) * std::max<int64_t>(1, row.value("buyItemCount", 1));
    // The account id is mixed before the XOR so that neighbouring ids lead to unrelated sequences.
    const uint64_t seed = ShopMix(static_cast<uint64_t>(call.services.config.shopSeed) ^
                                  ShopMix(static_cast<uint64_t>(call.player->account().id)));
    // One count in the record serves the different crates, so a draw number is not used twice and
    // the same seed and number give the same value again.
    int64_t draws = shop.value("drawCount", int64_t{0});
    // Writes the start value into the record where no counter is stored yet, as the loop below
    // reads the keys directly.
    for (const Guarantee& g : guarantees) shop[g.key] = Counter(&shop, g.key, list, g.rowKey);
    for (int64_t k = 0; k < opens; ++k) {
        // Each draw uses up one number whether a guarantee or the plain odds decide it, so a
        // guarantee does not shift the later draws.
        const uint64_t value = ShopMix(seed ^ ShopMix(static_cast<uint64_t>(draws++)));
        int32_t idx = 0;
        // Every counter counts down; the first one at 0 gives its grade or item and starts over.
        for (const Guarantee& g : guarantees) {
            // A counter at 10 reaches 0 on the tenth draw, which makes that draw the promised one.
            const int64_t left = shop[g.key].get<int64_t>() - 1;
            shop[g.key] = left;
            // Only one promise is met per draw. If two counters stand at 1, the first in the list
            // pays and the second stays at 0; on the next draw it falls to -1 and pays then. The
            // order of the guarantees is thus their priority.
            if (left > 0 || idx != 0) continue;
            idx = GuaranteedPick(content, group, g, value);
            if (idx == 0)
                eng::Log::Warning("[Server] shop/buy: crate row " + std::to_string(row.value("idx", 0)) +
                                  " promises what its odds group cannot give; a plain draw is made");
            // Starts over even when no fitting entry was found, so the warning does not come back
            // on each following draw. The minimum of 1 lets the next promise fall on the next draw
            // at the earliest.
            shop[g.key] = std::max<int64_t>(1, list.front().value(g.rowKey, int64_t{1}));
        }
        if (idx == 0) idx = DrawFromGroup(group, value);
        call.player->Grant(idx, 1);
    }
    // Without this write the next crate would repeat the same draws.
    shop["drawCount"] = draws;
}

void SellEventChest(GameCall& call, const Json& row, Json& shop) {
    // The promised item and grade are read from the category's first row, whichever row is sold,
    // and the rows share their two counters. The fixed item stands first and so wins when both
    // fall due together.
    const Json& list = List(call.services.config, "shopEventChest");
    const Json& first = list.front();
    Pay(call, row, shop, row.value("paymentItemCount", 0.0));
    OpenCrate(call, row, shop, list,
              {{"eventChestGainCount_2", "gainRemainCount_2", 0, -1, first.value("indexGainEquip_2", 0)},
               {"eventChestGainRemainCount_1", "gainRemainCount_1", first.value("gainEquipGrade_1", 0), -1, 0}});
}

void SellSpecialChest(GameCall& call, const Json& row, Json& shop) {
    // Works like the event crate, but promises an equipment class first and a grade second.
    const Json& list = List(call.services.config, "shopSpecialChest");
    const Json& first = list.front();
    Pay(call, row, shop, row.value("paymentItemCount", 0.0));
    OpenCrate(call, row, shop, list,
              {{"specialChestGainClassRemainCount", "gainClassRemainCount", 0, first.value("gainEquipClass", 0), 0},
               {"specialChestGainRemainCount", "gainRemainCount", first.value("gainEquipGrade", 0), -1, 0}});
}

// Sells a supply crate either for an ad, once its free time has come, or for keys or the spare
// currency. The normal and the high crate keep separate free times.
void SellSupplyChest(GameCall& call, const Json& row, Json& shop) {
    const bool normal = row.value("supplyType", 0) == kSupplyNormal;
    const char* freeKey = normal ? "supplyNormalChestFreeNextAt" : "supplyHighChestFreeNextAt";
    if (PayType(call, row) == ItemType::IT_AD) {
        Require(call.now >= shop.value(freeKey, int64_t{0}), kSupplyFreeRemainTime,
                "the supply crate's free time has not come");
        // Pay also applies the ad row's own daily count and wait, so an ad opening has to pass
        // both clocks. The price is not used for an ad row.
        Pay(call, row, shop, 0);
        shop[freeKey] = call.now + row.value("waitTime", int64_t{0});
    } else {
        // Keys first; the spare currency only when the keys do not cover the price.
        const double price = row.value("paymentItemCount", 0.0);
        const int32_t keyIdx = row.value("indexPaymentItem", 0);
        const int32_t spareIdx = row.value("indexSparePaymentItem", 0);
        // The two currencies are not mixed: with 9 keys and a price of 10, the full spare price is
        // spent and the 9 keys stay.
        if (spareIdx > 0 && call.player->Count(keyIdx) < static_cast<int64_t>(std::ceil(price)))
            call.player->Spend(spareIdx, row.value("sparePaymentItemCount", int64_t{0}));
        else
            Pay(call, row, shop, price);
    }
    std::vector<Guarantee> guarantees;
    // Collects the paid rows of the same crate, because the ad row carries no guarantee of its
    // own.
    Json rows = Json::array();
    for (const Json& r : List(call.services.config, "shopSupplyChest"))
        if (r.value("supplyType", 0) == row.value("supplyType", 0) &&
            call.services.content.ItemType(r.value("indexPaymentItem", 0)) != static_cast<int32_t>(ItemType::IT_AD))
            rows.push_back(r);
    // The guarantee is handed on for ad openings too, so these also count down towards it. Its
    // grade comes from the last paid row, its start value from the first.
    if (!normal && !rows.empty())
        guarantees.push_back(
            {"supplyHighChestGainRemainCount", "gainRemainCount", rows.back().value("gainEquipGrade", 0), -1, 0});
    // With no paid row the sold row itself serves as the list.
    OpenCrate(call, row, shop, rows.empty() ? Json::array({row}) : rows, guarantees);
}

// ---- ruby, gold, stage packages ----

void SellRuby(GameCall& call, const Json& row, Json& shop) {
    Pay(call, row, shop, row.value("paymentItemCount", 0.0));
    GrantRowItem(call, row, row.value("buyItemCount", int64_t{0}));
    // The first purchase of a bonus id gives the bonus, once.
    const int64_t bit = row.value("doubleId", int64_t{-1});
    if (bit < 0 || bit > 30) return;
    const int64_t used = shop.value("rubyDouble", int64_t{0});
    if ((used & (int64_t{1} << bit)) != 0) return;
    if (row.value("indexBonusItem", 0) != 0 && row.value("bonusItemCount", int64_t{0}) > 0)
        call.player->Grant(row.value("indexBonusItem", 0), row.value("bonusItemCount", int64_t{0}));
    shop["rubyDouble"] = used | (int64_t{1} << bit);
}

// Ladder rows are sold once each and in order until goldFreeIdx is cleared at the day's reset;
// other gold rows have no limit here.
void SellGold(GameCall& call, const Json& row, Json& shop) {
    const std::vector<const Json*> ladder = GoldLadder(call.services.config);
    // The search is by address, so a copy of a ladder row would be sold as an ordinary one.
    if (std::find(ladder.begin(), ladder.end(), &row) != ladder.end()) {
        const int64_t taken = shop.value("goldFreeIdx", int64_t{0});
        const Json* next = nullptr;
        for (const Json* r : ladder)
            if (!next && r->value("idx", int64_t{0}) > taken) next = r;
        Require(next != nullptr, code::kShopAlreadyBought, "the gold ladder is used up until its reset");
        Require(next == &row, code::kShopItemInvalid, "the gold ladder is bought in order");
        shop["goldFreeIdx"] = row.value("idx", int64_t{0});
    }
    Pay(call, row, shop, row.value("paymentItemCount", 0.0));
    GrantRowItem(call, row, row.value("buyItemCount", int64_t{0}));
}

// An unknown stage gives 0, which keeps the stage packages locked, since they need a stage number
// of at least 1.
int32_t CurrentStageNum(GameCall& call) {
    const Json& stage = call.player->StageState();
    const auto* current = call.services.content.StageByIndex(stage.value("stageIdx", 0));
    return current ? current->m_nStageNum : 0;
}

void SellStagePackage(GameCall& call, const Json& row, Json& shop) {
    const int64_t stageNum = row.value("stageNum", int64_t{0});
    Require(stageNum > 0 && stageNum <= CurrentStageNum(call), code::kLocked,
            "the stage package is not opened by the account's progress");
    Json& buys = shop["stagePackageBuys"];
    if (!buys.is_object()) buys = Json::object();
    // Purchases are counted per stage number, not per row index, so rows for the same stage share
    // one count. OpenStagePackages and UserShopRoot read the same key.
    const std::string key = std::to_string(stageNum);
    const int64_t done = buys.value(key, int64_t{0});
    // A missing or zero limit allows one purchase.
    Require(done < std::max<int64_t>(1, row.value("limitCount", int64_t{1})), code::kShopAlreadyBought,
            "the stage package's purchase limit is reached");
    Pay(call, row, shop, row.value("paymentItemCount", 0.0));
    const char* items[][2] = {{"indexBuyItem", "buyItemCount"},
                              {"indexBuyItem_2", "buyItemCount_2"},
                              {"indexBuyItem_3", "buyItemCount_3"},
                              {"indexBuyItem_4", "buyItemCount_4"}};
    // Unused item places are skipped; unlike GrantRowItem, an empty one does not refuse the sale.
    for (const auto& item : items) {
        const int32_t idx = row.value(item[0], 0);
        const int64_t count = row.value(item[1], int64_t{0});
        if (idx != 0 && count > 0) call.player->Grant(idx, count);
    }
    buys[key] = done + 1;
}

}  // namespace

void CheckShopAdRow(const ServerConfig& config, Json& shop, int64_t idx, int64_t now) {
    // The row's entry is created on its first use.
    Json& ad = shop["ads"][std::to_string(idx)];
    if (!ad.is_object()) ad = Json{{"count", 0}, {"lastAt", 0}};
    Require(ad["count"].get<int64_t>() < config.shopAdDailyCap, code::kShopEnergyDone,
            "the ad row's daily count is used up");
    const int64_t last = ad["lastAt"].get<int64_t>();
    // A lastAt of 0 means the row was not used yet, so the first ad needs no wait. With a wait of
    // 300 and a last use at 1000, the next is taken from 1300 on.
    Require(last == 0 || now - last >= config.shopAdCooldownSeconds, code::kShopWaitTime,
            "the ad row's wait has not passed");
    // Written only after both checks, so a refused ad neither uses up the count nor restarts the
    // wait.
    ad["count"] = ad["count"].get<int64_t>() + 1;
    ad["lastAt"] = now;
}

// Crate counters, drawCount, free times, ruby bonuses and stage purchases are left alone, as they
// run on across days. An empty dailyBuy is enough, because SellDaily fills it up.
void StartShopDayOver(Json& shop) {
    shop["dailyBuy"] = Json::array();
    shop["rubyFreeIdx"] = 0;
    shop["goldFreeIdx"] = 0;
}

Json OpenStagePackages(const Json* shop, const ServerConfig& config, int32_t stageNum) {
    Json open = Json::array();
    const Json buys = shop && shop->is_object() ? shop->value("stagePackageBuys", Json::object()) : Json::object();
    for (const Json& row : List(config, "shopStagePackage")) {
        const int64_t num = row.value("stageNum", int64_t{0});
        // The same limits as in SellStagePackage; if they differ, the client is offered a package
        // whose sale is refused, or misses one it could buy.
        if (num <= 0 || num > stageNum) continue;
        if (buys.value(std::to_string(num), int64_t{0}) >= std::max<int64_t>(1, row.value("limitCount", int64_t{1})))
            continue;
        open.push_back(row.value("idx", 0));
    }
    return open;
}

// Builds the client's view from a record that may be null or of an earlier day. Nothing is written
// back: old day values merely show as 0 and the daily offers as not bought.
Json UserShopRoot(const Json* shop, const ServerConfig& config, int64_t accountId, int64_t now) {
    const bool today = Today(shop, now);
    const int64_t nextDay = ServerClock::NextUtcMidnight(now);
    Json daily = Json::array();
    // today is false for a null record, which keeps the dereference from being reached.
    const Json bought = today && shop->contains("dailyBuy") ? (*shop)["dailyBuy"] : Json::array();
    const std::vector<DailySlot> slots = DailyOffers(config, accountId, now / kDaySeconds);
    for (size_t k = 0; k < slots.size(); ++k)
        daily.push_back(Json{{"dailyItemIdx", slots[k].idx},
                             {"dailyItemCount", slots[k].count},
                             {"dailyOff", slots[k].off},
                             {"dailyBuy", k < bought.size() && bought[k].is_boolean() && bought[k].get<bool>()}});
    Json stagePackage = Json::array();
    const Json buys = shop && shop->is_object() ? shop->value("stagePackageBuys", Json::object()) : Json::object();
    for (const Json& row : List(config, "shopStagePackage")) {
        const int64_t num = row.value("stageNum", int64_t{0});
        // Lists the stage numbers of packages that are used up, whereas OpenStagePackages lists
        // the row indexes of those still on sale.
        if (buys.value(std::to_string(num), int64_t{0}) >= std::max<int64_t>(1, row.value("limitCount", int64_t{1})))
            stagePackage.push_back(num);
    }
    auto day = [&](const char* key) { return today ? I(shop, key) : 0; };
    // A time that is missing or already past is shown as now, which means ready.
    auto at = [&](const char* key) { return Times(std::max(I(shop, key), now)); };
    const Json& supply = List(config, "shopSupplyChest");
    // The high crate's guarantee starts from the row that carries it (the ad row carries none).
    Json highRows = Json::array();
    for (const Json& r : supply)
        if (r.value("supplyType", 0) != kSupplyNormal && r.contains("gainRemainCount")) highRows.push_back(r);
    return Json{{"purchaseCount", I(shop, "purchaseCount")},
                {"stagePackage", stagePackage},
                {"rubyFreeIdx", day("rubyFreeIdx")},
                {"rubyFreeNextAt", at("rubyFreeNextAt")},
                {"rubyFreeRefreshAt", Times(nextDay)},
                {"dailyShop", daily},
                {"dailyNext_at", Times(nextDay)},
                {"eventChestGainRemainCount_1",
                 Counter(shop, "eventChestGainRemainCount_1", List(config, "shopEventChest"), "gainRemainCount_1")},
                {"eventChestGainCount_2",
                 Counter(shop, "eventChestGainCount_2", List(config, "shopEventChest"), "gainRemainCount_2")},
                {"specialChestGainRemainCount",
                 Counter(shop, "specialChestGainRemainCount", List(config, "shopSpecialChest"), "gainRemainCount")},
                {"specialChestGainClassRemainCount", Counter(shop, "specialChestGainClassRemainCount",
                                                             List(config, "shopSpecialChest"), "gainClassRemainCount")},
                {"supplyHighChestGainRemainCount",
                 Counter(shop, "supplyHighChestGainRemainCount", highRows, "gainRemainCount")},
                {"supplyHighChestFreeNextAt", at("supplyHighChestFreeNextAt")},
                {"supplyNormalChestFreeNextAt", at("supplyNormalChestFreeNextAt")},
                {"rubyDouble", I(shop, "rubyDouble")},
                {"goldFreeIdx", day("goldFreeIdx")},
                {"goldFreeRefreshAt", Times(nextDay)},
                {"energyPayIdx", day("energyPayIdx")},
                {"energyFreeIdx", day("energyFreeIdx")}};
}

bool SellShopTabRow(GameCall& call, const std::string& category, const Json& row, Json& shop) {
    using Seller = void (*)(GameCall&, const Json&, Json&);
    static const std::pair<const char*, Seller> kSellers[] = {{"shopDaily", SellDaily},
                                                              {"shopRubyFree", SellRubyFree},
                                                              {"shopEventChest", SellEventChest},
                                                              {"shopSpecialChest", SellSpecialChest},
                                                              {"shopSupplyChest", SellSupplyChest},
                                                              {"shopRuby", SellRuby},
                                                              {"shopGold", SellGold},
                                                              {"shopStagePackage", SellStagePackage}};
    // The category must match a name exactly. A refusal leaves the seller as an exception, so
    // false means only that no seller has this name.
    for (const auto& [name, sell] : kSellers) {
        if (category != name) continue;
        sell(call, row, shop);
        return true;
    }
    return false;
}

// Charges nothing, as Pay is not called, but the draws still advance drawCount in the player's
// record.
void OpenTutorialCrate(GameCall& call, const Json& row) {
    // A normal crate keeps no guarantee counter, so its row alone is the draw's list.
    OpenCrate(call, row, call.player->ShopState(), Json::array({row}), {});
}

}  // namespace server
