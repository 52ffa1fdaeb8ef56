// The league's attendance rewards: rows of the game information's
// "championLeagueAttendRewardInfo", each paid once after a number of league
// plays. The server decides what a claim pays: the first row in play-count
// order that the plays have reached and that lies above what was claimed.

#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"

namespace server {

namespace {

// No attendance row is claimable yet (the client's ECT_WEB_RANK_REWARD_NOT_YET).
constexpr int kAttendNotYet = 2601;
constexpr int kRewardSlots = 3;

Json AttendReward(GameCall& call) {
    Player& p = *call.player;
    Json& league = p.LeagueState();
    const int64_t plays = league.value("playCount", int64_t{0});
    const int64_t rewarded = league.value("rewardedPlayCount", int64_t{0});
    const Json& rows = call.services.config.gameInfo.value("championLeagueAttendRewardInfo", Json::array());
    // Check: some row is reached and not yet claimed; the lowest such play count is the claim.
    const Json* claim = nullptr;
    for (const Json& row : rows) {
        if (!row.is_object()) continue;
        const int64_t need = row.value("playCount", int64_t{0});
        if (need > rewarded && need <= plays && (!claim || need < claim->value("playCount", int64_t{0}))) claim = &row;
    }
    if (!claim) throw RequestError(kAttendNotYet, "no attendance reward is claimable");
    // Apply.
    for (int i = 1; i <= kRewardSlots; ++i) {
        const int64_t count = claim->value("rewardItemCount_" + std::to_string(i), int64_t{0});
        const int32_t idx = claim->value("indexRewardItem_" + std::to_string(i), 0);
        if (count > 0 && idx > 0) p.Grant(idx, count);
    }
    league["rewardedPlayCount"] = claim->value("playCount", int64_t{0});
    return Json{{"userChampionLeague", p.LeagueRoot()}, {"items", p.ChangedItems()}};
}

}  // namespace

void AddChallengeRoutes(GameRoutes& routes) {
    routes.Add("challenge/champion_league/attend_reward", "NPDT_ChallengeChampionLeagueAttendReward", AttendReward);
}

}  // namespace server
