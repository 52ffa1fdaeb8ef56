/*
 * Turns the stage root into a trials run by installing a trials record and a trials flow, then
 * replacing the save lookup, popups and server requests. CreateGameModeInit sets both the trials
 * pointers and the inherited stage pointers to the same objects, so stage code works on the trials
 * run unchanged. The trial's row and save are fetched from PlayerGameInfo at each call and not
 * cached here. Results go back there too, before the result popup is opened.
 */
#include "Script/Game/TrialsMainGameManager.h"

#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/BattleRootSupport.h"
#include "Script/Game/FSM/Game/FSMTrialsMainGameManager.h"
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"
#include "Script/Game/Stage/StageManager.h"
#include "Script/Game/UI/UIGameManager.h"
#include "Script/Game/UI/UIGameTrialsMainStageCondition.h"
#include "Script/Game/UI/UIGameTrialsMainStageResult.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"

namespace CommDefine = tamrelData::CommDefine;
using battleroot::AsList;
using battleroot::OpenPopup;
using battleroot::SkillEntries;
using battleroot::SkillEntry;

void TrialsMainGameManager::CreateGameModeInit() {
    // The cast yields null if the UI root is of another type, and the stage pointer set from it is
    // then null as well.
    m_UITrialsMainGameManager = dynamic_cast<UITrialsMainGameManager*>(m_UIGameManager.Get());
    m_UIStageGameManager = m_UITrialsMainGameManager;
    auto record = std::make_unique<TrialsMainGamePlayInfo>();
    // Both raw views are taken before the move below, since record is empty afterwards. The object
    // itself stays where it is, so the views remain valid.
    m_TrialsMainGamePlayInfo = record.get();
    m_StageGamePlayInfo = record.get();
    m_GamePlayInfo = std::move(record);
    auto flow = std::make_unique<FSMTrialsMainGameManager>();
    m_FSMTrialsMainGameManager = flow.get();
    m_FSMStageGameManager = flow.get();
    m_FSMGameManager = std::move(flow);
    // The root is passed twice because the flow talks to it through two separate interfaces; each
    // cast selects the matching base part of this object. The record must exist by now, as the
    // flow is handed its pointer.
    m_FSMTrialsMainGameManager->Init(static_cast<IGameFlowHost*>(this), static_cast<ITrialsFlowHost*>(this),
                                     m_TrialsMainGamePlayInfo);
    m_FSMTrialsMainGameManager->SetEvent([this](bool pause) { OnPause(pause); },
                                         [this] { StageGameManager::GoToLobby(); });
    // The trial's enemy skills go to every monster the zone runner spawns.
    if (const qlData::rtDataTrialsMainStage* trial = GetTrialsRow())
        for (const qlData::rtDataSkill* row : trial->linkSkill.ToList())
            if (row && row->m_eSkillUseTargetType == CommDefine::SkillUseTargetType::SUTT_Enemy)
                m_listDataSkillMonster.push_back(row);
}

void TrialsMainGameManager::SetGameToLobby() {
    PlayerGameInfo::Instance()->SetGameToLobby(GameToLobbyType::GTLT_FromTrialsMainGame);
}

const qlData::rtDataTrialsMainStage* TrialsMainGameManager::GetTrialsRow() const {
    return PlayerGameInfo::Instance()->GetTrialsMainStageData();
}

const GDStageSaveInfo* TrialsMainGameManager::GetTrialsSave() const {
    return PlayerGameInfo::Instance()->GetStageSaveTrialsInfo();
}

bool TrialsMainGameManager::HasStageSave() const {
    const GDStageSaveInfo* save = GetTrialsSave();
    // A missing save record counts as no save, the same as a record whose m_bExist is false.
    return save && save->m_bExist;
}

void TrialsMainGameManager::OpenTrialsCondition(Done close) {
    auto* popup = OpenPopup<UIGameTrialsMainStageCondition>(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_CONDITION);
    if (!popup) {
        // With no popup there is nobody to press close, so the callback runs at once and a flow
        // waiting on it can go on.
        if (close) close();
        return;
    }
    popup->SetEvent(std::move(close));
    popup->SetInfo(GetTrialsRow());
}

void TrialsMainGameManager::OnShowGameResult(const JsonPtr& reply, CommDefine::GameResultType result) {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    // The reply is applied before the popup is opened, so the player's trials and mission data are
    // updated even when no popup can be shown.
    player->UpdateTrialsMainStageInfo(reply);
    player->UpdateMissionInfo(reply);
    auto* popup = OpenPopup<UIGameTrialsMainStageResult>(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_RESULT);
    if (!popup) return;
    popup->SetEvent([this] { StageGameManager::GoToLobby(); });
    popup->SetInfo(*m_StageManager, *m_TrialsMainGamePlayInfo, result);
}

bool TrialsMainGameManager::SendZoneClear(const ZoneClearReport& r, std::function<void(bool)> done) {
    WebNetworkGame* net = WebNetworkGame::Instance();
    // Returning false here leaves done uncalled, so a caller waiting for it has to check the
    // return value.
    if (!net) return false;
    const std::vector<SkillEntry> skills = SkillEntries(GetUnitPlayer());
    return net->sendTrialsMainStageZoneClear(
        r.stageNum, r.zoneNum, r.zoneType, r.result, r.zoneMilliseconds, r.inGameLevel, r.exp, r.earnedExp, r.remainHp,
        r.ultimate, AsList(skills), [done](const JsonPtr&) { done(true); },
        [done](int code, const JsonPtr& data) {
            // A refusal by the server's rules stands; only a request lost in transport is sent again.
            if (data) eng::Log::Warning("Trials zone clear refused by the server, code " + std::to_string(code));
            // done receives true for any answer that carries data, even a refusal, and false only
            // when data is null. A refusal with a body is thus logged and reported as finished.
            done(data != nullptr);
        });
}

bool TrialsMainGameManager::SendResult(const StageResultReport& r, std::function<void(const JsonPtr&)> reply,
                                       std::function<void(const std::string&)> fail) {
    WebNetworkGame* net = WebNetworkGame::Instance();
    if (!net) return false;
    const std::vector<SkillEntry> skills = SkillEntries(GetUnitPlayer());
    // The arguments are matched by position and several are plain numbers, so a swapped pair could
    // compile without complaint. On failure the code is turned into display text before fail sees
    // it, and the data is dropped.
    return net->sendTrialgMainStageResult(
        r.trialsMainStageIdx, r.zoneNum, r.result, r.normalKills, r.eliteKills, r.bossKills, r.inGameLevel, r.exp,
        r.totalExp, r.remainHp, r.continued, AsList(skills), [reply](const JsonPtr& data) { reply(data); },
        [fail](int code, const JsonPtr&) { fail(GamePopupManager::GetErrorText(code)); });
}
