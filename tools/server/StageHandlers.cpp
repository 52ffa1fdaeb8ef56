// Stage entry and the saved runs the lobby offers to continue.

#include "Script/Data/rtDataMode.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/MissionCounter.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"
#include "tools/server/StageRules.h"

namespace server {

namespace {

// Each missing, non-object or "exist": false save gives the same {"exist": false} answer. The
// lookup goes through contains() first because operator[] on a missing key would add a null member
// to the account's state. The reply lists the save's members by name, so anything else stored in
// it stays on the server.
Json SaveReply(Json& state, const char* key, const char* indexKey) {
    const Json& save = state.contains(key) ? state[key] : Json();
    if (!save.is_object() || !save.value("exist", false)) return Json{{"exist", false}};
    Json out{{"exist", true}};
    for (const char* k : {"zoneNum", "level", "exp", "gold", "hp", "ultimate", "arrSkillPlayer"}) out[k] = save[k];
    out[indexKey] = save[indexKey];
    return out;
}

Json StageEnter(GameCall& call) {
    const RequestBody& b = call.body;
    int32_t stageNum = static_cast<int32_t>(b.Int("stageNum", 1, kMaxIndex));
    ReadStatus(b);
    Player& p = *call.player;
    const auto* stage = call.services.content.StageByNumber(stageNum);
    if (!stage) throw RequestError(code::kBadRequest, "no stage " + std::to_string(stageNum));
    const auto* current = CurrentStage(call);
    // Equal or lower numbers pass, so earlier stages can be replayed: with current stage 7,
    // entering 7 or 3 is allowed and 8 is refused.
    if (stageNum > current->m_nStageNum) throw RequestError(code::kLocked, "the stage is locked");
    p.SpendEnergy(call.services.config.stageEnergyCost);
    Json& progress = p.StageState();
    progress["playCount"] = progress["playCount"].get<int64_t>() + 1;
    progress["ads_gold_2x"] = false;
    // A saved run of this stage that the lobby offered goes on from its zone;
    // any other save is replaced by the new run.
    Json& state = p.account().state;
    const Json* save = state.contains("saveStage") ? &state["saveStage"] : nullptr;
    // The save is matched by the row's Index, not by the stage number the request names. A save
    // without "stageIdx" reads as 0.
    if (save && (!save->is_object() || save->value("stageIdx", int64_t{0}) != stage->Index)) save = nullptr;
    Json& run = EnterRun(call, kModeStage, stage->Index, stage, save);
    MirrorRunState(p, run);
    // The erase has to follow EnterRun, since `save` points into this very member. It also drops a
    // save that belonged to another stage.
    state.erase("saveStage");
    CountStageEntry(p, stageNum);
    return Json{{"user", p.UserRoot()}, {"userGameStage", p.StageRoot()}, {"items", p.ChangedItems()}};
}

}  // namespace

void AddStageRoutes(GameRoutes& routes) {
    routes.Add("game/stage/enter", "NPDT_GameStageEnter", StageEnter);
    routes.Add("game/stage/get_save", "NPDT_GameStageGetSave",
               [](GameCall& call) { return SaveReply(call.player->account().state, "saveStage", "stageIdx"); });
    routes.Add("game/stage/del_save", "NPDT_GameStageDelSave", [](GameCall& call) {
        // Erasing an absent key does nothing, so a repeated delete gets the same answer.
        call.player->account().state.erase("saveStage");
        return Json{{"exist", false}};
    });
    routes.Add("game/trials_main_stage/get_save", "NPDT_GameTrialsMainStageGetSave", [](GameCall& call) {
        return SaveReply(call.player->account().state, "saveTrials", "trialsMainStageIdx");
    });
    routes.Add("game/trials_main_stage/del_save", "NPDT_GameTrialsMainStageDelSave", [](GameCall& call) {
        call.player->account().state.erase("saveTrials");
        return Json{{"exist", false}};
    });
    AddBattleRoutes(routes);
}

}  // namespace server
