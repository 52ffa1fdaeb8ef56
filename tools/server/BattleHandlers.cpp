// The battle requests of a run: zone clears, shuffles, revives, results.

#include "Script/Data/rtDataMode.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"
#include "tools/server/StageRules.h"

namespace server {

void ReadStatus(const RequestBody& body) {
    body.Int("atk", 0, kMaxIndex);
    body.Int("hp", 0, kMaxIndex);
}

const qlData::rtDataStage* CurrentStage(GameCall& call) {
    Json& progress = call.player->StageState();
    const auto* stage = call.services.content.StageByIndex(progress["stageIdx"].get<int32_t>());
    return stage ? stage : call.services.content.Stages().front();
}

Json& OpenRun(Player& player, const char* mode, int32_t index, int32_t maxZones) {
    Json& run = player.Run();
    run = Json{{"mode", mode},
               {"index", index},
               {"maxZones", maxZones},
               {"zoneNum", 0},
               {"level", 1},
               {"exp", 0},
               {"gold", 0},
               {"revives", 0},
               {"shuffles", 0},
               {"bonus2x", false},
               {"reward2x", false},
               {"ended", false},
               {"resultGold", 0},
               {"startedAt", player.now()}};
    return run;
}

void AddBattleRoutes(GameRoutes& routes) {
    const std::pair<const char*, const char*> battle[] = {
        {"game/shuffle", "NPDT_GameShuffle"},
        {"game/stage/zone_clear", "NPDT_GameStageZoneClear"},
        {"game/stage/bonus_2x", "NPDT_GameStageBonus2X"},
        {"game/stage/rebirth", "NPDT_GameStageRebirth"},
        {"game/stage/surrender", "NPDT_GameStageSurrender"},
        {"game/stage/result", "NPDT_GameStageResult"},
        {"game/stage/reward_2x", "NPDT_GameStageRewardGold2X"},
        {"game/champion_league/enter", "NPDT_GameChampionLeagueEnter"},
        {"game/champion_league/result", "NPDT_GameChampionLeagueResult"},
        {"game/trials_main_stage/enter", "NPDT_GameTrialsMainStageEnter"},
        {"game/trials_main_stage/zone_clear", "NPDT_GameTrialsMainStageZoneClear"},
        {"game/trials_main_stage/surrender", "NPDT_GameTrialsMainStageSurrender"},
        {"game/trials_main_stage/result", "NPDT_GameTrialsMainStageResult"},
        {"game/trials_main_stage/reward", "NPDT_TrialsMainStageReward"},
        {"rank/champion_league/reward", "NPDT_RankChampionLeagueReward"},
    };
    for (auto [path, name] : battle) routes.NotServed(path, name);
}

}  // namespace server
