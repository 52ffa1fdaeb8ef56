#pragma once
// The champion league's rank lists: each account's best score per league
// turn. Other players are named by their public id; the asking player's own
// entry carries an empty "loginId", which is how the client finds its own
// entry to edit.

#include <cstdint>
#include <optional>

#include "tools/server/ServerConfig.h"

namespace server {

class ServerDatabase;

inline int64_t LeagueTurn(int64_t now, int64_t turnSeconds) { return now / turnSeconds; }

// Keeps the better of the stored and the new score of the turn.
void RecordLeagueScore(ServerDatabase& db, int64_t accountId, int64_t turn, int64_t score, int64_t now);
// {"rankList": [...], "myRank": {...}} of the turn, best first, at most `size` entries.
Json LeagueRanks(ServerDatabase& db, int64_t accountId, int64_t turn, int32_t size);
// {"rankHOFList": [...]}: the three best of the finished turns, with how often
// each finished first, second and third.
Json LeagueHallOfFame(ServerDatabase& db, int64_t accountId, int64_t turn);
// The player's own entry of the turn, when the player has a score in it.
std::optional<Json> OwnRankEntry(ServerDatabase& db, int64_t accountId, int64_t turn);

struct LeagueReward {
    int64_t turn;
    int64_t rank;
};
// The latest finished turn the player scored in and has not been rewarded for.
std::optional<LeagueReward> PendingLeagueReward(ServerDatabase& db, int64_t accountId, int64_t turn);
void MarkLeagueRewarded(ServerDatabase& db, int64_t accountId, int64_t turn);

}  // namespace server
