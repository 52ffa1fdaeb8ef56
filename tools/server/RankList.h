#pragma once
// The champion league's rank lists, from each account's best score. Other
// players are named by their public id; the asking player's own entry carries
// an empty "loginId", which is how the client finds its own entry to edit.

#include <cstdint>
#include <optional>

#include "tools/server/ServerConfig.h"

namespace server {

class ServerDatabase;

// Keeps the better of the stored and the new score.
void RecordLeagueScore(ServerDatabase& db, int64_t accountId, int64_t score, int64_t now);
// {"rankList": [...], "myRank": {...}}, best first, at most `size` entries.
Json LeagueRanks(ServerDatabase& db, int64_t accountId, int32_t size);
// {"rankHOFList": [...]}: the three best, with their podium counts.
Json LeagueHallOfFame(ServerDatabase& db, int64_t accountId);
// The player's own entry, when the player has a score.
std::optional<Json> OwnRankEntry(ServerDatabase& db, int64_t accountId);

}  // namespace server
