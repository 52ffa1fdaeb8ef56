#pragma once
// What the stage, trials and league handlers share: the run record kept in
// the account's state while a run is open, and the checks of the figures a
// client reports.

#include <cstdint>

#include "tools/server/GameRoutes.h"

namespace qlData {
class rtDataMode;
class rtDataStage;
}  // namespace qlData

namespace server {

class Player;

constexpr int64_t kMaxIndex = 2147483647;
constexpr const char* kModeStage = "stage";
constexpr const char* kModeTrials = "trials";
constexpr const char* kModeLeague = "league";

// "atk" and "hp": non-negative 32-bit figures, read and checked only.
void ReadStatus(const RequestBody& body);
// The stage the account has reached (its progress record's stage).
const qlData::rtDataStage* CurrentStage(GameCall& call);
// Opens a run of the mode row (a stage, a trials stage's linked stage or the
// league stage), replacing any open one. `save` is the saved run the lobby
// offered (its zone is played first when it belongs to this row), or null.
Json& EnterRun(GameCall& call, const char* mode, int32_t index, const qlData::rtDataMode* row, const Json* save);
// Copies the run's one-time sets into the progress record the client reads
// them from (the stage record for stage and trials runs, the league's own).
void MirrorRunState(Player& player, const Json& run);

void AddBattleRoutes(GameRoutes& routes);

}  // namespace server
