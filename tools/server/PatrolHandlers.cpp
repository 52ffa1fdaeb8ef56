// Patrol: what has accrued since the patrol's start (whole minutes, at most a
// day) at the account's current stage, its claim, and the quick patrols.
// Every list is the server's own: the same elapsed time gives the same list,
// and a claim pays exactly what the list said, once.

#include <algorithm>
#include <map>

#include "Script/Data/rtDataMode.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/MissionCounter.h"
#include "tools/server/PatrolRules.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"

namespace server {

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kMaxSeconds = int64_t{24} * 60 * kMinute;
// The base rewards are counted in steps of this length (the client asks again after each).
constexpr int64_t kStepSeconds = 10 * kMinute;
constexpr int64_t kClaimSeconds = 10 * kMinute;
constexpr int32_t kUnlockPatrol = 8, kUnlockQuickPatrol = 10;
// MembershipAbilityType MAT_PatrolGoldAndExp (in 1/100000) and MAT_QuitPatrolCount.
constexpr int32_t kAbilityPatrolBonus = 1, kAbilityQuickCount = 2;
constexpr int32_t kAccountExpIdx = 101;
constexpr int64_t kRewardAds = 0, kRewardEnergy = 1;

namespace code_patrol {
constexpr int kRewardNotExist = 2402;
constexpr int kQuickAdsOver = 2404;
constexpr int kQuickEnergyOver = 2405;
}  // namespace code_patrol

bool Unlocked(Player& p, int32_t type) { return (p.account().unlockContents >> type) & 1; }

// The record: "startAt" (0 until the patrol begins), the quick counts and their renewal time.
Json& PatrolState(Player& p) {
    Json& patrol = Section(p.account().state, "patrol",
                           Json{{"startAt", 0}, {"quickAds", 0}, {"quickEnergy", 0}, {"quickRefreshAt", 0}});
    // An account unlocked before patrols were kept starts its patrol on first sight.
    if (patrol["startAt"].get<int64_t>() == 0 && Unlocked(p, kUnlockPatrol)) patrol["startAt"] = p.now();
    return patrol;
}

// The quick counts renew at the server's day boundary; extra quick patrols of a membership come on top.
Json& QuickState(Player& p, const PatrolRules& rules) {
    Json& patrol = PatrolState(p);
    if (patrol["quickRefreshAt"].get<int64_t>() <= p.now()) {
        patrol["quickAds"] = rules.quickAdsCount;
        patrol["quickEnergy"] = rules.quickEnergyCount + std::max<int64_t>(0, p.MembershipAbility(kAbilityQuickCount));
        patrol["quickRefreshAt"] = ServerClock::NextUtcMidnight(p.now());
    }
    return patrol;
}

// Seconds of patrol counted: from the start to now, never negative, at most a day.
int64_t Elapsed(Player& p) {
    const int64_t start = PatrolState(p)["startAt"].get<int64_t>();
    if (start == 0) return 0;
    return std::clamp<int64_t>(p.now() - start, 0, kMaxSeconds);
}

int32_t StageNumber(Player& p, const ServerContent& content) {
    const auto* stage = content.StageByIndex(p.StageState().value("stageIdx", 0));
    return stage ? stage->m_nStageNum : 1;
}

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

struct Reward {
    int32_t idx;
    int64_t count;
};

// Gold and experience for `minutes` at the current stage; then, for a normal
// patrol, one drawn item for each whole random interval, the same draw for
// the same patrol start and interval.
std::vector<Reward> RewardList(Player& p, const GameServices& services, int64_t minutes, bool withDraws) {
    const PatrolRules& rules = services.config.patrol;
    const int64_t stage = StageNumber(p, services.content);
    std::vector<Reward> list;
    const int64_t gold = (stage + rules.stageAddCount) * minutes * rules.goldConst;
    const int64_t exp = (stage + rules.stageAddCount) * minutes * rules.expConst;
    if (gold > 0) list.push_back({services.config.goldIdx, gold});
    if (exp > 0) list.push_back({kAccountExpIdx, exp});
    int64_t totalWeight = 0;
    for (const auto& r : rules.randomItems) totalWeight += r.weight;
    if (!withDraws || totalWeight <= 0) return list;
    const auto seed = static_cast<uint64_t>(p.account().id) * 0x100000001B3ULL ^
                      static_cast<uint64_t>(PatrolState(p)["startAt"].get<int64_t>());
    std::map<int32_t, int64_t> drawn;
    std::vector<int32_t> order;
    for (int64_t i = 1; i <= minutes / rules.randomIntervalMinutes; ++i) {
        auto pick = static_cast<int64_t>(Mix(seed + static_cast<uint64_t>(i)) % static_cast<uint64_t>(totalWeight));
        for (const auto& r : rules.randomItems) {
            if (pick >= r.weight) {
                pick -= r.weight;
                continue;
            }
            if (drawn[r.idx] == 0) order.push_back(r.idx);
            drawn[r.idx] += r.count;
            break;
        }
    }
    for (int32_t idx : order) list.push_back({idx, drawn[idx]});
    return list;
}

Json ListJson(const std::vector<Reward>& list) {
    Json out = Json::array();
    for (const auto& r : list) out.push_back(Json{{"idx", r.idx}, {"count", r.count}});
    return out;
}

Json PatrolRoot(Player& p, const PatrolRules& rules) {
    const Json& patrol = QuickState(p, rules);
    const int64_t start = patrol["startAt"].get<int64_t>();
    const int64_t now = p.now();
    // Before the patrol begins every time is now, so the client has nothing due to ask for.
    const int64_t base = start == 0 ? now : start + Elapsed(p) / kStepSeconds * kStepSeconds;
    const int64_t random = start == 0 ? now
                                      : start + Elapsed(p) / (rules.randomIntervalMinutes * kMinute) *
                                                    rules.randomIntervalMinutes * kMinute;
    return Json{{"normalStartAt", ServerClock::Utc(start == 0 ? now : start)},
                {"normalBaseRewardStartAt", ServerClock::Utc(base)},
                {"normalRandomRewardStartAt", ServerClock::Utc(random)},
                {"normalEndAt", ServerClock::Utc(start == 0 ? now : start + kMaxSeconds)},
                {"quickEnergyCount", patrol["quickEnergy"]},
                {"quickAdsCount", patrol["quickAds"]},
                {"quickNextRefreshAt", ServerClock::Utc(patrol["quickRefreshAt"].get<int64_t>())}};
}

std::vector<Reward> NormalList(Player& p, const GameServices& services) {
    if (PatrolState(p)["startAt"].get<int64_t>() == 0) return {};
    return RewardList(p, services, Elapsed(p) / kMinute, true);
}

std::vector<Reward> QuickList(Player& p, const GameServices& services) {
    return RewardList(p, services, services.config.patrol.quickMinutes, false);
}

// Pays the list; gold and experience with the membership's patrol bonus, as the client shows them.
void Pay(Player& p, const GameServices& services, const std::vector<Reward>& list) {
    const int64_t bonus = std::max<int64_t>(0, p.MembershipAbility(kAbilityPatrolBonus));
    for (const auto& r : list) {
        const bool boosted = r.idx == services.config.goldIdx || r.idx == kAccountExpIdx;
        const int64_t count = r.count + (boosted ? r.count * bonus / 100000 : 0);
        p.GrantReward(r.idx, count);
        CountPatrolCurrency(p, r.idx, count);
    }
}

Json NormalInfo(GameCall& call) {
    Player& p = *call.player;
    return Json{{"userPatrol", PatrolRoot(p, call.services.config.patrol)},
                {"arrRewardItem", ListJson(NormalList(p, call.services))}};
}

Json QuickInfo(GameCall& call) {
    Player& p = *call.player;
    return Json{{"userPatrol", PatrolRoot(p, call.services.config.patrol)},
                {"arrRewardItem", ListJson(QuickList(p, call.services))}};
}

Json NormalReward(GameCall& call) {
    Player& p = *call.player;
    Json& patrol = PatrolState(p);
    const int64_t start = patrol["startAt"].get<int64_t>();
    // Check: a running patrol of ten minutes at least with something accrued.
    Require(start != 0, code::kLocked, "patrol is locked");
    Require(call.now - start >= kClaimSeconds, code_patrol::kRewardNotExist, "the patrol has not run ten minutes");
    const std::vector<Reward> list = NormalList(p, call.services);
    Require(!list.empty(), code_patrol::kRewardNotExist, "nothing has accrued");
    // Apply: paid once; the next patrol starts now.
    Pay(p, call.services, list);
    patrol["startAt"] = call.now;
    CountMission(p, mission::kPatrolNormalCount, 0);
    return Json{{"userPatrol", PatrolRoot(p, call.services.config.patrol)},
                {"arrRewardItem", Json::array()},
                {"items", p.ChangedItems()},
                {"user", p.UserRoot()}};
}

Json QuickReward(GameCall& call) {
    Player& p = *call.player;
    const int64_t type = call.body.Int("rewardType", kRewardAds, kRewardEnergy);
    const PatrolRules& rules = call.services.config.patrol;
    Json& patrol = QuickState(p, rules);
    // Check: quick patrol unlocked and a count left of the kind; energy also pays its price.
    Require(Unlocked(p, kUnlockQuickPatrol), code::kLocked, "quick patrol is locked");
    const char* counter = type == kRewardAds ? "quickAds" : "quickEnergy";
    Require(patrol[counter].get<int64_t>() > 0,
            type == kRewardAds ? code_patrol::kQuickAdsOver : code_patrol::kQuickEnergyOver, "no quick patrol left");
    if (type == kRewardEnergy) {
        if (rules.quickPayIdx == call.services.config.energyIdx)
            p.SpendEnergy(rules.quickPayCount);
        else
            p.Spend(rules.quickPayIdx, rules.quickPayCount);
    }
    // Apply.
    patrol[counter] = patrol[counter].get<int64_t>() - 1;
    Pay(p, call.services, QuickList(p, call.services));
    CountMission(p, mission::kPatrolQuickCount, 0);
    return Json{{"userPatrol", PatrolRoot(p, rules)},
                {"arrRewardItem", ListJson(QuickList(p, call.services))},
                {"items", p.ChangedItems()},
                {"user", p.UserRoot()}};
}

}  // namespace

void StartPatrol(Player& player) { PatrolState(player); }

void AddPatrolRoutes(GameRoutes& routes) {
    routes.Add("patrol/get_normal_info", "NPDT_GetPatrolInfo", NormalInfo);
    routes.Add("patrol/get_quick_info", "NPDT_GetPatrolQuickInfo", QuickInfo);
    routes.Add("patrol/reward_normal", "NPDT_GetPatrolReward", NormalReward);
    routes.Add("patrol/reward_quick", "NPDT_GetPatrolQuickReward", QuickReward);
}

}  // namespace server
