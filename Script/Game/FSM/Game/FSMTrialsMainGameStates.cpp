/*
 * Carries a trials run from its setup through the condition popup and the start skills into play,
 * and reports its cleared zones and its result. The states act on the hosts and then ask the
 * owning manager for the next state; where a popup is open, its callback makes that request
 * instead.
 */
#include "Script/Game/FSM/Game/FSMTrialsMainGameStates.h"

#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/FSM/Game/ModeFlowHost.h"
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"
#include "Script/Info/GDStageInfo.h"

namespace CommDefine = tamrelData::CommDefine;

namespace {
// Unchecked cast: it holds because FSMTrialsMainGameManager creates these states and passes itself
// as their owner.
FSMTrialsMainGameManager& Trials(FSMGameManager& owner) { return static_cast<FSMTrialsMainGameManager&>(owner); }
}  // namespace

void FSMTrialsMainGameReady::OnStart() {
    FSMGameReady::OnStart();
    FSMTrialsMainGameManager& owner = Trials(Owner());
    ITrialsFlowHost& host = owner.TrialsHost();
    const qlData::rtDataTrialsMainStage* trial = host.GetTrialsRow();
    // Without a row no skills are added, but SetInfo below still runs and receives the null.
    if (trial)
        for (const qlData::rtDataSkill* row : trial->linkSkill.ToList()) host.AddSkillRow(row);
    owner.GetTrialsMainGamePlayInfo()->SetInfo(trial);
    owner.OnChangeStateAppear();
}

void FSMTrialsMainGameReady::SetStageSaveGameInfo() {
    ITrialsFlowHost& host = Trials(Owner()).TrialsHost();
    if (const GDStageSaveInfo* save = host.GetTrialsSave()) RestoreSavedRun(Host(), *m_GamePlayInfo, *save, true);
}

void FSMTrialsMainGameAppear::OnAppearDone() { Trials(Owner()).OnChangeStateMissionCondition(); }

void FSMTrialsMainGameMissionCondition::OnStart() {
    Host().OnPlayerZoneDone();
    // The run waits here until the popup's close callback fires; OnUpdate keeps updating the units
    // meanwhile.
    Trials(Owner()).TrialsHost().OpenTrialsCondition([this] { Owner().OnChangeStateStartSkillSelect(); });
}

bool FSMTrialsMainGameMissionCondition::OnUpdate() {
    if (!FSMGame::OnUpdate()) return false;
    Host().UpdateUnits();
    return true;
}

void FSMTrialsMainGameStartSkillSelect::OnStart() {
    IGameFlowHost& host = Host();
    const GDStageSaveInfo* save = Trials(Owner()).TrialsHost().GetTrialsSave();
    // A save in zone 3 skips the selection, while one in zone 1, or one whose exist flag is off,
    // still offers it if the craft has the skill.
    const bool resumedPastFirst = save && save->m_bExist && save->m_nZoneNum != 1;
    if (!host.HasPlayerSkill(CommDefine::SkillType::ST_StartSkillOpen) || resumedPastFirst) {
        Owner().OnChangeStatePlay(false);
        return;
    }
    // Capturing the reference binds the host object itself, so the callback does not depend on
    // this method's local after it returns.
    host.OpenStartSkillSelect([&host](const qlData::rtDataSkillPlayer* row) { host.OnPlayerSkillLevelUp(row); },
                              [this] {
                                  Host().OnPlayerOpenSkillEffect();
                                  Owner().OnChangeStatePlay(false);
                              });
}

bool FSMTrialsMainGameSkillLevelUp::CheckActiveStateType() const {
    return Owner().GetActiveStateType() == static_cast<int>(TrialsMainGameStateType::TMGST_SkillLevelUp);
}

void FSMTrialsMainGameSkillLevelUp::OnNextZone() {
    Trials(Owner()).OnSendZoneClear(CommDefine::GameResultType::GRT_Clear);
    if (m_bSkillLevelUp) Host().OnPlayerOpenSkillEffect();
    Owner().OnChangeStateZoneChange();
}

void FSMTrialsMainGameResult::OnStart(CommDefine::GameResultType result) {
    FSMTrialsMainGameManager& owner = Trials(Owner());
    ITrialsFlowHost& host = owner.TrialsHost();
    const TrialsMainGamePlayInfo& record = *owner.GetTrialsMainGamePlayInfo();
    m_eGameResultType = result;
    using MT = CommDefine::MonsterType;
    // Fields not set here go out with their defaults, such as 0 for accountExp.
    StageResultReport r;
    r.stageNum = record.GetStageNumber();
    r.trialsMainStageIdx = record.GetTrialsMainStageIndex();
    r.zoneNum = record.GetZoneIndex();
    r.result = result;
    r.inGameLevel = record.GetLevel();
    // Easy to swap: exp takes the pending amount from GetGetExp, totalExp the run's total from
    // GetExp.
    r.exp = record.GetGetExp();
    r.totalExp = record.GetExp();
    // The cast drops the fraction, so 0.9 HP is reported as 0.
    r.remainHp = static_cast<int32_t>(Host().GetPlayerHp());
    r.normalKills = record.GetMonsterKillCount(MT::MT_Normal);
    r.eliteKills = record.GetMonsterKillCount(MT::MT_Elite);
    r.bossKills = record.GetMonsterKillCount(MT::MT_Boss);
    const GDStageSaveInfo* save = host.GetTrialsSave();
    r.continued = save && save->m_bExist;
    owner.OnSendResult(r);
}
