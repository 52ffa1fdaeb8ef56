// The login bonuses and the membership's daily reward. Each claim is checked
// against the server's own day counts and claim records, pays once, and
// answers the items as their new totals; a refused claim changes nothing.

#include <algorithm>

#include "Script/Data/CommDefine.h"
#include "Script/Data/rtDataProgress.h"
#include "tools/server/BonusRules.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"

namespace server {

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kMaxWelcomeDay = 62;  // the claimed days are bits of one 64-bit set
namespace CommDefine = qlData::CommDefine;

// Tests one bit of a day set: set 10 (binary 1010) holds days 1 and 3. The bit is a shift count,
// so it must stay within 0 to 63.
bool Has(int64_t set, int64_t bit) { return ((set >> bit) & 1) != 0; }

// Checks nothing itself, so callers must finish every refusal and mark the claim's record before
// calling it.
void GrantAll(Player& player, const std::vector<ServerContent::RewardItem>& items) {
    for (const auto& item : items) player.Grant(item.idx, item.count);
}

Json WelcomeReward(GameCall& call) {
    Player& player = *call.player;
    const int64_t day = call.body.Int("pickRewardDay", 1, kMaxWelcomeDay);
    const auto rows = call.services.content.WelcomeRows();
    // Check: the day is reached by the server's count, unclaimed, inside the period.
    Require(!rows.empty(), code::kWelcomeNone, "no welcome bonus");
    const Json root = player.WelcomeRoot();
    int64_t endAt = 0;
    // endAt starts at 0, so if parsing leaves it untouched, the next check refuses the claim as
    // ended. The end is exclusive: a claim at exactly endAt is refused.
    ServerClock::ParseUtc(root["endAt"].get<std::string>(), endAt);
    Require(call.now < endAt, code::kWelcomeEnded, "the welcome period has ended");
    Require(day <= root["rewardDay"].get<int64_t>(), code::kWelcomeDayNotReached, "the day is not reached");
    // Held by reference, because the claimed bit is written back through it once all checks have
    // passed.
    Json& welcome = player.WelcomeState();
    Require(!Has(welcome["state"].get<int64_t>(), day), code::kWelcomeDayClaimed, "the day was claimed");
    const qlData::rtDataWelcomeBonus* row = nullptr;
    // If two rows carry the same day, the last one wins.
    for (const auto* r : rows)
        if (r->m_nRewardDay == day) row = r;
    // The last refusal before anything changes. After it the day's bit is set: claiming day 3 on
    // state 2 (day 1 claimed) gives 2 | 8 = 10, and a second claim of day 3 then fails the bit
    // check.
    if (row == nullptr) throw RequestError(code::kWelcomeDayNotReached, "no row for the day");
    // Apply.
    welcome["state"] = welcome["state"].get<int64_t>() | (int64_t{1} << day);
    GrantAll(player, ServerContent::RewardItems(*row));
    // The root is fetched again here because the earlier copy was taken before the bit was set.
    return Json{{"UserWelcomeBounusDTO", player.WelcomeRoot()}, {"items", player.ChangedItems()}};
}

// Serves both daily tracks. The type picks the open flag, the counter and the reward rows
// together, so claiming on one track leaves the other track's flag alone.
Json DailyReward(GameCall& call, CommDefine::DailyBonusRewardType type) {
    Player& player = *call.player;
    Json& daily = player.DailyBonusState();
    const bool dayTrack = type == CommDefine::DailyBonusRewardType::DBRT_Common;
    const char* flag = dayTrack ? "dayReward" : "accumReward";
    // Check: today's reward of the track is still open.
    Require(daily[flag].get<bool>(), code::kDailyBonusClaimed, "today's reward was claimed");
    const int64_t day = daily[dayTrack ? "day" : "accum"].get<int64_t>();
    const qlData::rtDataDailyBonus* row = nullptr;
    for (const auto* r : call.services.content.DailyRows(static_cast<int32_t>(type)))
        if (r->m_nRewardDay == day) row = r;
    // Thrown before the flag is cleared, so a day without a row leaves the reward open.
    if (row == nullptr) throw RequestError(code::kDailyBonusClaimed, "no reward row today");
    // Apply.
    daily[flag] = false;
    GrantAll(player, ServerContent::RewardItems(*row));
    return Json{{"userDailyBonus", player.DailyBonusRoot()}, {"items", player.ChangedItems()}};
}

// Returns a pointer into the player's membership array, or null if no record has this idx. Adding
// to the array can invalidate it.
Json* FindMembership(Player& player, int32_t idx) {
    for (Json& m : player.MembershipState())
        if (m["idx"].get<int32_t>() == idx) return &m;
    return nullptr;
}

Json MembershipReward(GameCall& call) {
    Player& player = *call.player;
    const auto idx = static_cast<int32_t>(call.body.Int("membershipIdx", 0, 2147483647));
    const Json* offer = call.services.config.MembershipOffer(idx);
    Json* record = FindMembership(player, idx);
    // Check: a running membership whose daily reward is due.
    if (offer == nullptr || record == nullptr || (*record)["endAt"].get<int64_t>() < call.now)
        throw RequestError(code::kMembershipNone, "no running membership");
    // The next due time is computed from the time of the claim, not from the old due time, so days
    // that went by unclaimed are not paid later.
    Require(call.now >= (*record)["rewardNextAt"].get<int64_t>(), code::kMembershipRewardNotYet,
            "today's membership reward was claimed");
    // Absent fields read as 0, and a count of 0 is refused below before the due time moves.
    const int32_t item = offer->value("indexDailyItem", 0);
    const int64_t count = offer->value("dailyItemCount", 0);
    Require(call.services.content.Item(item) != nullptr && count > 0, code::kBadRequest, "the offer pays nothing");
    // Apply: paid, and due again at the next day boundary.
    player.Grant(item, count);
    (*record)["rewardNextAt"] = ServerClock::NextUtcMidnight(call.now);
    return Json{
        {"arrMembership", player.MembershipRoot()}, {"userBM", player.BMRoot()}, {"items", player.ChangedItems()}};
}

}  // namespace

// Returns false, with nothing changed, when the shop row has no membership offer; otherwise the
// membership is extended or started and the result is true.
bool ApplyMembershipPurchase(Player& player, const ServerConfig& config, int32_t shopIdx, int64_t now) {
    const Json* offer = config.MembershipOfferOfShopRow(shopIdx);
    if (!offer) return false;
    const auto idx = offer->value("idx", 0);
    // A negative useDay counts as 0, so a purchase can't shorten a running membership.
    const int64_t days = std::max<int64_t>(0, offer->value("useDay", 0));
    Json* record = FindMembership(player, idx);
    // A membership ending exactly now still counts as running, as in MembershipReward. Only endAt
    // moves: 30 days add 2592000 seconds. rewardNextAt stays, so extending doesn't reopen a daily
    // reward already claimed.
    if (record && (*record)["endAt"].get<int64_t>() >= now) {
        // An extension: the days are added to what is left.
        (*record)["endAt"] = (*record)["endAt"].get<int64_t>() + days * kDay;
        return true;
    }
    // With rewardNextAt set to now, the first daily reward can be claimed at once.
    Json fresh{{"idx", idx},
               {"type", offer->value("membershipType", 0)},
               {"openAt", now},
               {"endAt", now + days * kDay},
               {"rewardNextAt", now}};
    // A lapsed record is overwritten in place, which keeps one record per idx; FindMembership
    // would return only the first of several.
    if (record)
        *record = std::move(fresh);
    else
        player.MembershipState().push_back(std::move(fresh));
    return true;
}

void AddBonusRoutes(GameRoutes& routes) {
    routes.Add("welcome_bonus/reward", "NPDT_GetWelcomeBonusReward", WelcomeReward);
    // The route fixes the track, so the request body has no say in which daily reward is claimed.
    routes.Add("daily_bonus/earn_normal", "NPDT_GetDailyBonusRewardDay",
               [](GameCall& call) { return DailyReward(call, CommDefine::DailyBonusRewardType::DBRT_Common); });
    routes.Add("daily_bonus/earn_accum", "NPDT_GetDailyBonusRewardAccum",
               [](GameCall& call) { return DailyReward(call, CommDefine::DailyBonusRewardType::DBRT_Accrue); });
    routes.Add("bm/membership/reward", "NPDT_MembershipDailyReward", MembershipReward);
}

}  // namespace server
