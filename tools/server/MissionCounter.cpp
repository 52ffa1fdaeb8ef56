/*
 * Keeps an account's mission progress as JSON inside its state: a count and a state for each
 * mission row, points and reset times for the periods, and an "edited" list of rows changed since
 * the last report. Actions enter through the Count functions, which lead to CountMission; it walks
 * the mission table and advances the rows that match. MissionState has to run before records are
 * read or changed, since it creates missing ones, applies due resets and opens challenge days.
 * FinishMissionReply closes a request by counting currency moves and arrivals and sending the
 * edited rows, while AddMissionRoots sends the full lists instead.
 */
#include "tools/server/MissionCounter.h"

#include <algorithm>
#include <string>

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMission.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"

namespace server {

namespace {

using GROUP = tamrelData::rtDataEnum::GROUP;

constexpr int64_t kDay = 86400;
constexpr int32_t kDaily = 1, kWeekly = 2, kAchievement = 3, kSevenDay = 4;
// A waiting record belongs to a challenge day that is not open yet. Only a proceeding record can
// advance, and reaching the target makes it complete.
constexpr int32_t kWait = -1, kProceeding = 0, kComplete = 1;
constexpr int32_t kSevenDays = 7;
// A mission parameter that matches any action of its condition (boxes use 90).
constexpr int32_t kAnyParam = 99;
constexpr int32_t kAnyBox = 90;
// ItemType IT_Equip: the item-level missions' parameter for equipment.
constexpr int32_t kItemTypeEquip = 6;

// The Monday 00:00 UTC after `now` (day 4 of the epoch was a Monday).
int64_t NextWeekStart(int64_t now) {
    // Adding 3 puts Mondays on multiples of 7. Day 10, a Sunday, gives 13 / 7 * 7 - 3 = 4, so the
    // next start is day 11. Monday day 4 itself also gives 11, so the result is always later than
    // now.
    const int64_t weekStart = (now / kDay + 3) / 7 * 7 - 3;
    return (weekStart + 7) * kDay;
}

// The seven-day challenge's newest open day on the clock: day 1 from the
// account's creation, one more each 24 hours, up to day 7.
int32_t OpenDayAt(Player& player, int64_t now) {
    const int64_t createdAt = player.account().createdAt;
    // The lower bound keeps an account whose creation time is ahead of the clock on day 1. An
    // account 47 hours old has one full day behind it and is on day 2.
    const int64_t days = std::max<int64_t>(0, (now - createdAt) / kDay);
    return static_cast<int32_t>(std::min<int64_t>(days + 1, kSevenDays));
}

int32_t TypeOf(const qlData::rtDataMission& row) { return static_cast<int32_t>(row.m_eMissionType); }
int32_t DayOf(const qlData::rtDataMission& row) {
    const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallenge*>(&row);
    // Rows of other classes get day 0, which is never beyond the open day.
    return seven ? seven->m_nDay : 0;
}

// Visits the mission rows of the loaded content. When the store or its table is not there nothing
// is visited, so callers see no missions instead of failing.
template <typename Visit>
void ForEachMissionRow(Visit&& visit) {
    const auto* store = tamrelData::theManagerData::Method();
    const auto* table = store ? store->GetTable(GROUP::Mission) : nullptr;
    if (!table) return;
    for (const auto& [index, row] : *table)
        if (const auto* m = dynamic_cast<const qlData::rtDataMission*>(row)) visit(*m);
}

// Indexing creates a null entry when the record is absent. MissionState relies on this to notice
// new rows; other callers need it to have run first, because reading a number out of a null entry
// throws.
Json& Record(Json& state, int32_t idx) { return state["missions"][std::to_string(idx)]; }

void MarkEdited(Json& state, int32_t idx) {
    Json& edited = state["edited"];
    if (!edited.is_array()) edited = Json::array();
    // An index is listed once however often its record changes, so the reply holds one entry for
    // it with the final values. The "edited" key is created only here, so its presence means that
    // something changed.
    if (std::find(edited.begin(), edited.end(), Json(idx)) == edited.end()) edited.push_back(idx);
}

void ResetPeriod(Json& state, int32_t type, const char* period, int64_t nextAt) {
    // Every record of the type starts again from zero, completed or not, and is marked so that the
    // client learns of it.
    ForEachMissionRow([&](const qlData::rtDataMission& row) {
        if (TypeOf(row) != type) return;
        Json& record = Record(state, row.Index);
        record = Json{{"count", 0}, {"state", kProceeding}};
        MarkEdited(state, row.Index);
    });
    // Storing the next reset time together with the cleared points is what stops the reset from
    // running again at the next call.
    state[period] = Json{{"point", 0}, {"state", 0}, {"refreshAt", nextAt}};
}

bool IsCurrencyCondition(int32_t conditionType) {
    return conditionType == mission::kCurrencyItemEarn || conditionType == mission::kCurrencyItemSpend ||
           conditionType == mission::kPatrolRewardCurrency;
}

// Free and paid ruby (CurrencyType 1, 2) are one balance, as are free and paid gold (3, 4).
int32_t CurrencyFamily(int32_t currencyType) {
    if (currencyType == 2) return 1;
    if (currencyType == 4) return 3;
    return currencyType;
}

// Tests a row's parameter against the action's, wildcards first: 0 and 99 match anything, 90 only
// any box. Currency conditions compare families, so a row asking for 3 accepts 4, since both
// reduce to 3; under other conditions those two differ.
bool ParamMatches(int32_t conditionType, int32_t rowParam, int32_t param) {
    if (rowParam == 0 || rowParam == kAnyParam) return true;
    if (conditionType == mission::kOpenBox && rowParam == kAnyBox) return true;
    if (IsCurrencyCondition(conditionType)) return CurrencyFamily(rowParam) == CurrencyFamily(param);
    return rowParam == param;
}

// Arrival conditions count the value reached, not the actions.
bool IsArrival(int32_t conditionType) { return conditionType == mission::kUserLevel; }

// What an equipment arrival row has reached over the account's equipment:
// the best grade (of the row's equipment type, when it names one), or how
// many items stand at the row's level or grade at least.
int64_t EquipArrivalValue(Player& player, const qlData::rtDataMission& row) {
    const int32_t t = static_cast<int32_t>(row.m_eConditionType);
    // The row's condition number changes meaning with the type: for the best grade it is an
    // equipment type to filter by, for the two counts it is the lowest level or grade that
    // qualifies. With 10 as the level, items at 5, 10 and 12 give 2.
    const int32_t c = row.m_nCondition;
    int64_t value = 0;
    for (const ItemRecord& item : player.items()) {
        if (item.type != kItemTypeEquip) continue;
        const auto* equip = dynamic_cast<const qlData::rtDataItemEquip*>(player.content().Item(item.idx));
        if (!equip) continue;
        const int64_t grade = static_cast<int64_t>(equip->m_eEquipGrade);
        if (t == mission::kEquipGradeArrival) {
            if (ParamMatches(t, c, static_cast<int32_t>(equip->m_eEquipType))) value = std::max(value, grade);
        } else if (t == mission::kEquipLevelArrivalCount) {
            value += item.level >= c ? 1 : 0;
        } else if (t == mission::kEquipGradeArrivalCount) {
            value += grade >= c ? 1 : 0;
        }
    }
    // An account without matching equipment gives 0, which leaves the record as it was.
    return value;
}

bool IsEquipArrival(int32_t conditionType) {
    return conditionType == mission::kEquipGradeArrival || conditionType == mission::kEquipLevelArrivalCount ||
           conditionType == mission::kEquipGradeArrivalCount;
}

// Sets or adds to one record and completes it at its target.
void Advance(Json& state, const qlData::rtDataMission& row, int64_t value, bool set) {
    Json& record = Record(state, row.Index);
    // Waiting and completed records are left alone, so a completed count stays frozen.
    if (record["state"].get<int32_t>() != kProceeding) return;
    const int64_t before = record["count"].get<int64_t>();
    // Setting keeps the higher value, so a count does not fall when equipment is lost. From 3, a
    // value of 2 leaves 3 when set and gives 5 when added.
    const int64_t count = set ? std::max(before, value) : before + value;
    if (count == before) return;
    record["count"] = count;
    // The count is not cut to the target: 9 plus 5 against a target of 10 is stored as 14.
    if (count >= row.m_nCount) record["state"] = kComplete;
    MarkEdited(state, row.Index);
}

bool Counts(Json& state, const qlData::rtDataMission& row, int64_t now) {
    if (TypeOf(row) != kSevenDay) return true;
    // The challenge counts only while it runs.
    return now < state["sevenEndAt"].get<int64_t>();
}

// The arrival records take their current value: the account level, and with
// `equipment` the equipment levels and grades.
void RefreshArrivals(Player& player, Json& state, bool equipment) {
    // Remembers the level the records were last brought up to. FinishMissionReply compares it with
    // the account's to see whether there is anything to refresh.
    state["level"] = player.account().level;
    ForEachMissionRow([&](const qlData::rtDataMission& row) {
        const int32_t t = static_cast<int32_t>(row.m_eConditionType);
        if (!Counts(state, row, player.now())) return;
        if (t == mission::kUserLevel) Advance(state, row, player.account().level, true);
        // Each equipment row walks all the player's items, so callers ask for this only when
        // equipment changed or records have just been created or opened.
        if (equipment && IsEquipArrival(t)) Advance(state, row, EquipArrivalValue(player, row), true);
    });
}

}  // namespace

// Returns the live mission section, brought up to date with the player's clock. The order matters:
// records must exist before resets and opened days touch them, and arrivals come last because
// waiting records ignore them. The starting reset times of 0 make the first call run both resets,
// and the open day of 0 makes it open day 1.
Json& MissionState(Player& player) {
    const int64_t now = player.now();
    const int64_t createdAt = player.account().createdAt;
    Json& state = Section(player.account().state, "mission",
                          Json{{"missions", Json::object()},
                               {"daily", Json{{"point", 0}, {"state", 0}, {"refreshAt", 0}}},
                               {"weekly", Json{{"point", 0}, {"state", 0}, {"refreshAt", 0}}},
                               {"seven", Json{{"point", 0}, {"state", 0}, {"openDay", 0}}},
                               {"sevenEndAt", createdAt + kSevenDays * kDay},
                               {"loginDay", -1},
                               {"level", 0}});
    // A record for every mission row (a row added to the content starts here).
    const int32_t openDay = OpenDayAt(player, now);
    bool fresh = false;
    ForEachMissionRow([&](const qlData::rtDataMission& row) {
        Json& record = Record(state, row.Index);
        if (record.is_object()) return;
        // Compared with the stored open day, not the clock's: a row that waits here is opened
        // further down if its day has come. A row for day 3 added when day 5 is already open
        // starts proceeding at once.
        const bool waits = TypeOf(row) == kSevenDay && DayOf(row) > state["seven"]["openDay"].get<int32_t>();
        record = Json{{"count", 0}, {"state", waits ? kWait : kProceeding}};
        fresh = true;
    });
    // The resets the clock has reached, each once: the next reset time moves past now.
    if (now >= state["daily"]["refreshAt"].get<int64_t>())
        ResetPeriod(state, kDaily, "daily", ServerClock::NextUtcMidnight(now));
    // The next start is worked out from now and not from the old reset time, so an account away
    // for three weeks gets one reset, not three.
    if (now >= state["weekly"]["refreshAt"].get<int64_t>()) ResetPeriod(state, kWeekly, "weekly", NextWeekStart(now));
    Json& seven = state["seven"];
    // Several days can open in one call: with day 1 stored and day 4 on the clock, the rows of
    // days 2 to 4 open together. The stored day never goes down.
    if (openDay > seven["openDay"].get<int32_t>()) {
        ForEachMissionRow([&](const qlData::rtDataMission& row) {
            if (TypeOf(row) != kSevenDay || DayOf(row) > openDay) return;
            Json& record = Record(state, row.Index);
            // Rows of days opened earlier keep their progress; only waiting ones change.
            if (record["state"].get<int32_t>() != kWait) return;
            record["state"] = kProceeding;
            MarkEdited(state, row.Index);
        });
        seven["openDay"] = openDay;
        fresh = true;
    }
    // New and just opened arrival records take what the account has already reached, so a player
    // at level 12 starts a level mission at 12 and not at 0.
    if (fresh) RefreshArrivals(player, state, true);
    return state;
}

void CountMission(Player& player, int32_t conditionType, int32_t param, int64_t amount) {
    // Callers can pass a plain count, such as no kills or no levels gained, without testing it
    // first; the mission section is then not even created.
    if (amount <= 0) return;
    // Runs before counting so that an action after midnight goes to the new day. Counting first
    // would have the reset wipe it.
    Json& state = MissionState(player);
    ForEachMissionRow([&](const qlData::rtDataMission& row) {
        if (static_cast<int32_t>(row.m_eConditionType) != conditionType) return;
        if (!ParamMatches(conditionType, row.m_nCondition, param) || !Counts(state, row, player.now())) return;
        // For an arrival condition the amount is the value reached and replaces a lower count;
        // otherwise it is added.
        Advance(state, row, amount, IsArrival(conditionType));
    });
}

void CountStageEntry(Player& player, int32_t stageNum) { CountMission(player, mission::kGameStagePlay, stageNum); }

void CountStageResult(Player& player, const Json& body, int32_t stageNum, bool cleared, Json& reply) {
    int64_t kills = 0;
    // The handler has read and bounded these three before accepting the result.
    for (const char* key : {"monsterKillCountNormal", "monsterKillCountElite", "monsterKillCountBoss"})
        kills += body.value(key, int64_t{0});
    // Kills count for a lost stage too; only the clear mission below depends on the result.
    CountMission(player, mission::kGameStageEnemyKill, stageNum, kills);
    if (cleared) CountMission(player, mission::kGameStageClear, stageNum);
    // Comes last, so that the reply carries what was counted just above.
    FinishMissionReply(player, reply);
}

void CountShopPurchase(Player& player, const std::string& shopCategory) {
    // ShopCategoryType values of the configuration's categories.
    static const std::pair<const char*, int32_t> kCategories[] = {
        {"shopStagePackage", 1}, {"shopRubyFree", 2}, {"shopDaily", 3}, {"shopEventChest", 4}, {"shopSpecialChest", 5},
        {"shopSupplyChest", 6},  {"shopRuby", 8},     {"shopGold", 9},  {"shopEnergy", 10},    {"shopMembership", 20}};
    // A category not in the table stays 0 and so advances only purchase missions whose parameter
    // accepts anything.
    int32_t category = 0;
    for (auto [name, value] : kCategories)
        if (shopCategory == name) category = value;
    CountMission(player, mission::kItemPurchase, category);
    // A chest counts twice, as a purchase and as an opened box. Buying from shopSupplyChest passes
    // 6 to both conditions.
    if (category == 4 || category == 5 || category == 6) CountMission(player, mission::kOpenBox, category);
}

void CountEquipLevelUps(Player& player, int64_t levels) {
    // The same levels feed two conditions. The first passes no item type, so only rows with a
    // wildcard parameter match it; the second names equipment.
    CountMission(player, mission::kEquipLevelUpCount, 0, levels);
    CountMission(player, mission::kItemLevelUpCount, kItemTypeEquip, levels);
}

void CountStoreReceipt(Player& player) { CountMission(player, mission::kItemPurchaseIAP, 0); }

void CountPatrolCurrency(Player& player, int32_t idx, int64_t amount) {
    // An item whose currency type is 0 is not counted here.
    if (const int32_t currency = player.content().CurrencyType(idx); currency != 0)
        CountMission(player, mission::kPatrolRewardCurrency, currency, amount);
}

void CountMissionLogin(Player& player) {
    Json& state = MissionState(player);
    const int64_t today = player.now() / kDay;
    // The day number changes at 00:00 UTC, so a second login on the same day counts nothing. The
    // starting value of -1 makes the first login count.
    if (state["loginDay"].get<int64_t>() != today) {
        state["loginDay"] = today;
        CountMission(player, mission::kLogin, 0);
    }
    // Both logins answer the full lists, which carry the change.
    state.erase("edited");
}

Json MissionUserRoot(Player& player) {
    Json& state = MissionState(player);
    const Json& daily = state["daily"];
    const Json& weekly = state["weekly"];
    const Json& seven = state["seven"];
    const int64_t createdAt = player.account().createdAt;
    const int32_t openDay = seven["openDay"].get<int32_t>();
    const int64_t endAt = state["sevenEndAt"].get<int64_t>();
    // Day n + 1 opens n days after creation: with day 3 open, the next opens at creation plus
    // 259200 seconds. On day 7 nothing is left to open and the challenge's end is sent instead.
    const int64_t nextOpenAt = openDay < kSevenDays ? createdAt + openDay * kDay : endAt;
    return Json{{"dailyPoint", daily["point"]},
                {"dailyState", daily["state"]},
                {"dailyRefreshAt", ServerClock::Utc(daily["refreshAt"].get<int64_t>())},
                {"weeklyPoint", weekly["point"]},
                {"weeklyState", weekly["state"]},
                {"weeklyRefreshAt", ServerClock::Utc(weekly["refreshAt"].get<int64_t>())},
                {"sevenDayPoint", seven["point"]},
                {"sevenDayState", seven["state"]},
                {"sevenDayNextOpenAt", ServerClock::Utc(nextOpenAt)},
                {"sevenDayOpenDay", openDay},
                {"sevenDayEndAt", ServerClock::Utc(endAt)}};
}

void AddMissionRoots(Player& player, Json& data) {
    Json& state = MissionState(player);
    data["userMissionInfo"] = MissionUserRoot(player);
    const std::pair<const char*, int32_t> lists[] = {{"arrMissionDaily", kDaily},
                                                     {"arrMissionWeekly", kWeekly},
                                                     {"arrMissionAchievement", kAchievement},
                                                     {"arrMissionSevenDay", kSevenDay}};
    // The lists are created first, so a type without rows is answered with an empty array and not
    // with a missing key.
    for (auto [key, type] : lists) data[key] = Json::array();
    ForEachMissionRow([&](const qlData::rtDataMission& row) {
        for (auto [key, type] : lists) {
            if (type != TypeOf(row)) continue;
            const Json& record = Record(state, row.Index);
            data[key].push_back(Json{{"idx", row.Index}, {"count", record["count"]}, {"state", record["state"]}});
        }
    });
    // The full lists carry every change.
    state.erase("edited");
}

void FinishMissionReply(Player& player, Json& data) {
    Json& accountState = player.account().state;
    // An account that has no mission section yet is left without one, and its currency moves are
    // not taken.
    if (!accountState.is_object() || !accountState.contains("mission")) return;
    // Only what the handler really granted and took: a refused request never gets here.
    const Player::CurrencyMoves moves = player.TakeCurrencyMoves();
    for (const auto& [currency, amount] : moves.earned)
        CountMission(player, mission::kCurrencyItemEarn, currency, amount);
    for (const auto& [currency, amount] : moves.spent)
        CountMission(player, mission::kCurrencyItemSpend, currency, amount);
    // Most requests touch no mission: they cost one look here.
    const Json& stored = accountState["mission"];
    // Read after the currency counts, which may already have refreshed the section and stored the
    // new level or marked edits.
    const bool levelMoved = !stored.is_object() || stored.value("level", 0) != player.account().level;
    const bool equipMoved = player.EquipmentChanged();
    // Leaving here skips MissionState, so a reset that has come due waits for the next request
    // that reaches it.
    if (!levelMoved && !equipMoved && !stored.contains("edited")) return;
    Json& state = MissionState(player);
    if (levelMoved || equipMoved) RefreshArrivals(player, state, equipMoved);
    // A new level or changed equipment need not advance any row; the reply then gets no mission
    // keys.
    if (!state.contains("edited")) return;
    Json edits = Json::array();
    for (const Json& idx : state["edited"]) {
        const Json& record = Record(state, idx.get<int32_t>());
        edits.push_back(Json{{"idx", idx}, {"count", record["count"]}, {"state", record["state"]}});
    }
    // The key itself is removed, not just emptied, because the tests above ask whether it exists.
    state.erase("edited");
    if (data.is_object()) {
        data["arrEditMission"] = std::move(edits);
        data["userMissionInfo"] = MissionUserRoot(player);
    }
}

}  // namespace server
