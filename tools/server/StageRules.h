#pragma once
// What the stage, trials and league handlers share: the run record kept in
// the account's state while a run is open, and the checks of the figures a
// client reports.

#include <cstdint>

#include "tools/server/GameRoutes.h"

namespace qlData {
class rtDataStage;
}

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
// Opens a run of the mode, replacing any open one.
Json& OpenRun(Player& player, const char* mode, int32_t index, int32_t maxZones);

void AddBattleRoutes(GameRoutes& routes);

}  // namespace server
