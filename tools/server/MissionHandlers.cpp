// The mission claims and resets. Progress, claims and resets are decided by
// the server's own counts and clock (MissionCounter.h): a reset sent before
// its time, a claim of a mission that is not complete, a chest above the
// points or claimed before, each changes nothing and answers its code.

#include <string>
#include <vector>

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/rtDataMission.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/MissionCounter.h"
#include "tools/server/PlayerState.h"

namespace server {

namespace {

using TABLE = tamrelData::rtDataEnum::TABLE;
using GROUP = tamrelData::rtDataEnum::GROUP;

constexpr int kMissionNotComplete = 2700;
constexpr int kMissionPointNotEnough = 2702;
constexpr int kMissionPointRewardDone = 2703;
constexpr int kSevenDayNotOpen = 2705;
constexpr int32_t kDaily = 1, kWeekly = 2, kAchievement = 3, kSevenDay = 4;
constexpr int32_t kComplete = 1, kRewarded = 2;
constexpr int64_t kMaxIndex = 1'000'000'000;
// The claimed chests are bits of one 32-bit set.
constexpr int32_t kMaxPointNum = 30;

const tamrelData::rtDataMethod* Store() { return tamrelData::theManagerData::Method(); }

const char* PeriodKey(int32_t type) {
    switch (type) {
        case kDaily: return "daily";
        case kWeekly: return "weekly";
        default: return "seven";
    }
}

void GrantReward(Player& player, int32_t idx, int64_t count) {
    if (idx != 0 && count > 0) player.Grant(idx, count);
}

// The complete missions of the type (and of that day for the challenge).
std::vector<const qlData::rtDataMission*> CompleteMissions(Json& state, int32_t type, int32_t day) {
    std::vector<const qlData::rtDataMission*> out;
    const auto* table = Store() ? Store()->GetTable(GROUP::Mission) : nullptr;
    if (!table) return out;
    for (const auto& [index, r] : *table) {
        const auto* row = dynamic_cast<const qlData::rtDataMission*>(r);
        if (!row || static_cast<int32_t>(row->m_eMissionType) != type) continue;
        if (type == kSevenDay) {
            const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallenge*>(row);
            if (!seven || seven->m_nDay != day) continue;
        }
        const Json& record = state["missions"][std::to_string(row->Index)];
        if (record.is_object() && record["state"].get<int32_t>() == kComplete) out.push_back(row);
    }
    return out;
}

void MarkRewarded(Json& state, int32_t idx) {
    state["missions"][std::to_string(idx)]["state"] = kRewarded;
    Json& edited = state["edited"];
    if (!edited.is_array()) edited = Json::array();
    edited.push_back(idx);
}

Json ClaimReply(Player& player) {
    Json data{{"items", player.ChangedItems()}};
    FinishMissionReply(player, data);
    data["userMissionInfo"] = MissionUserRoot(player);
    return data;
}

// 1803: every complete mission of the type, or of one open day of the challenge.
Json MissionReward(GameCall& call) {
    Player& player = *call.player;
    const auto type = static_cast<int32_t>(call.body.Int("missionType", kDaily, kSevenDay));
    const auto day = static_cast<int32_t>(call.body.Int("rewardDay", 0, 7));
    Require(type != kAchievement, code::kBadRequest, "achievements are claimed by their own request");
    Json& state = MissionState(player);
    if (type == kSevenDay) {
        Require(day >= 1, code::kBadRequest, "a challenge claim names its day");
        Require(day <= state["seven"]["openDay"].get<int32_t>(), kSevenDayNotOpen, "the day is not open");
    }
    const auto rows = CompleteMissions(state, type, type == kSevenDay ? day : 0);
    Require(!rows.empty(), kMissionNotComplete, "no mission of the type is complete");
    int64_t points = 0;
    for (const auto* row : rows) {
        MarkRewarded(state, row->Index);
        points += row->m_nPoint;
    }
    // Marking may add the edit list to the state, moving its members: the
    // period is looked up after it, and the rewards (which may count missions
    // and add to the account's state) come last.
    Json& period = state[PeriodKey(type)];
    period["point"] = period["point"].get<int64_t>() + points;
    for (const auto* row : rows)
        if (const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallenge*>(row))
            GrantReward(player, seven->linkRewardItem.GetDataIndex(), seven->m_nRewardItemCount);
    return ClaimReply(player);
}

const qlData::rtDataMissionPointReward* PointRewardRow(int32_t type, int32_t idx) {
    const TABLE table = type == kDaily    ? TABLE::MissionDailyPointReward
                        : type == kWeekly ? TABLE::MissionWeeklyPointReward
                                          : TABLE::MissionSevenDayChallengePointReward;
    return Store() ? dynamic_cast<const qlData::rtDataMissionPointReward*>(Store()->GetData(table, idx)) : nullptr;
}

// 1804: one chest of the type's points, once, when its threshold is reached.
Json PointReward(GameCall& call) {
    Player& player = *call.player;
    const auto type = static_cast<int32_t>(call.body.Int("missionType", kDaily, kSevenDay));
    const auto idx = static_cast<int32_t>(call.body.Int("missionPointRewardIndex", 1, kMaxIndex));
    Require(type != kAchievement, code::kBadRequest, "achievements have no points");
    const auto* row = PointRewardRow(type, idx);
    if (row == nullptr) throw RequestError(code::kBadRequest, "no such point reward row");
    Require(row->m_nPointNum >= 0 && row->m_nPointNum <= kMaxPointNum, code::kBadRequest,
            "a point number out of range");
    Json& period = MissionState(player)[PeriodKey(type)];
    const int64_t bit = int64_t{1} << row->m_nPointNum;
    Require(period["point"].get<int64_t>() >= row->m_nMissionPoint, kMissionPointNotEnough, "the points are short");
    Require((period["state"].get<int64_t>() & bit) == 0, kMissionPointRewardDone, "the chest was claimed");
    period["state"] = period["state"].get<int64_t>() | bit;
    if (const auto* rotate = dynamic_cast<const qlData::rtDataMissionRotatePointReward*>(row)) {
        GrantReward(player, rotate->linkRewardItem1.GetDataIndex(), rotate->m_nRewardItemCount1);
        GrantReward(player, rotate->linkRewardItem2.GetDataIndex(), rotate->m_nRewardItemCount2);
        GrantReward(player, rotate->linkRewardItem3.GetDataIndex(), rotate->m_nRewardItemCount3);
    } else if (const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallengePointReward*>(row)) {
        GrantReward(player, seven->linkRewardItem1.GetDataIndex(), seven->m_nRewardItemCount1);
        GrantReward(player, seven->linkRewardItem2.GetDataIndex(), seven->m_nRewardItemCount2);
    }
    return ClaimReply(player);
}

// 1805: every complete achievement; the next of its group is then the one shown.
Json AchievementReward(GameCall& call) {
    Player& player = *call.player;
    Json& state = MissionState(player);
    const auto rows = CompleteMissions(state, kAchievement, 0);
    Require(!rows.empty(), kMissionNotComplete, "no achievement is complete");
    for (const auto* r : rows) MarkRewarded(state, r->Index);
    // The rewards last: granting may count missions and add to the account's state.
    for (const auto* r : rows) {
        const auto* row = dynamic_cast<const qlData::rtDataMissionAchievement*>(r);
        if (!row) continue;
        GrantReward(player, row->linkRewardItem1.GetDataIndex(), row->m_nRewardItemCount1);
        GrantReward(player, row->linkRewardItem2.GetDataIndex(), row->m_nRewardItemCount2);
        GrantReward(player, row->linkRewardItem3.GetDataIndex(), row->m_nRewardItemCount3);
        GrantReward(player, row->linkRewardItem4.GetDataIndex(), row->m_nRewardItemCount4);
        GrantReward(player, row->linkRewardItem5.GetDataIndex(), row->m_nRewardItemCount5);
    }
    return ClaimReply(player);
}

// 1801 and 1802 send nothing the server acts on: the resets are the clock's
// (applied once by MissionState), the login count the server day's.
Json MissionInit(GameCall& call) {
    Json data = Json::object();
    AddMissionRoots(*call.player, data);
    return data;
}

Json MissionLogin(GameCall& call) {
    CountMissionLogin(*call.player);
    Json data = Json::object();
    AddMissionRoots(*call.player, data);
    return data;
}

}  // namespace

void AddMissionRoutes(GameRoutes& routes) {
    routes.Add("mission/init", "NPDT_MissionInit", MissionInit);
    routes.Add("mission/login", "NPDT_MissionLogin", MissionLogin);
    routes.Add("mission/reward/point", "NPDT_MissionReward", MissionReward);
    routes.Add("mission/reward/accume", "NPDT_MissionPointReward", PointReward);
    routes.Add("mission/reward/achievement", "NPDT_MissionAchievementReward", AchievementReward);
}

}  // namespace server
