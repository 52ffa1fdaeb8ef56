/*
 * Maps each flow request onto a trials state id and switches the machine to the state stored under
 * it. Init stores the trials host and record, CreateState fills the machine, and the states then
 * call these methods to move the run on. Play, BossDead and Result are entered in two steps: the
 * switch, then a start of their own on the returned state.
 */
#include "Script/Game/FSM/Game/FSMTrialsMainGameManager.h"

#include "Script/Game/FSM/Game/FSMTrialsMainGameStates.h"
#include "Script/Game/FSM/Game/ModeFlowHost.h"
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"

namespace {
using T = TrialsMainGameStateType;
constexpr int Id(T t) { return static_cast<int>(t); }
}  // namespace

void FSMTrialsMainGameManager::Init(IGameFlowHost* host, ITrialsFlowHost* trials, TrialsMainGamePlayInfo* record) {
    // Both trials pointers are set before the base Init, so whatever it starts finds them. The
    // base receives the same object as its own record.
    m_TrialsHost = trials;
    m_TrialsMainGamePlayInfo = record;
    FSMStageGameManager::Init(host, record);
}

void FSMTrialsMainGameManager::CreateState() {
    // Read once and handed to the states, so the record must be set before this runs. Each id must
    // keep its class, because methods below static_cast the state found under an id without a
    // check.
    GamePlayInfo* r = m_GamePlayInfo;
    AddState<FSMTrialsMainGameReady>(Id(T::TMGST_Ready), this, r);
    AddState<FSMTrialsMainGameAppear>(Id(T::TMGST_Appear), this, r);
    AddState<FSMTrialsMainGameMissionCondition>(Id(T::TMGST_MissionCondition), this, r);
    AddState<FSMTrialsMainGameStartSkillSelect>(Id(T::TMGST_StartSkillSelect), this, r);
    AddState<FSMTrialsMainGamePlay>(Id(T::TMGST_Play), this, r);
    AddState<FSMTrialsMainGameZoneDone>(Id(T::TMGST_ZoneDone), this, r);
    AddState<FSMTrialsMainGameSkillLevelUp>(Id(T::TMGST_SkillLevelUp), this, r);
    AddState<FSMTrialsMainGameZoneChange>(Id(T::TMGST_ZoneChange), this, r);
    AddState<FSMTrialsMainGameBossSpawn>(Id(T::TMGST_BossSpawn), this, r);
    AddState<FSMTrialsMainGameBossDead>(Id(T::TMGST_BossDead), this, r);
    AddState<FSMTrialsMainGameOver>(Id(T::TMGST_GameOver), this, r);
    AddState<FSMTrialsMainGameDisappear>(Id(T::TMGST_Disappear), this, r);
    AddState<FSMTrialsMainGameResult>(Id(T::TMGST_Result), this, r);
}

void FSMTrialsMainGameManager::OnChangeStateReady() { ChangeState(Id(T::TMGST_Ready)); }
void FSMTrialsMainGameManager::OnChangeStateAppear() { ChangeState(Id(T::TMGST_Appear)); }
void FSMTrialsMainGameManager::OnChangeStateMissionCondition() { ChangeState(Id(T::TMGST_MissionCondition)); }
void FSMTrialsMainGameManager::OnChangeStateStartSkillSelect() { ChangeState(Id(T::TMGST_StartSkillSelect)); }
void FSMTrialsMainGameManager::OnChangeStateZoneDone() { ChangeState(Id(T::TMGST_ZoneDone)); }
void FSMTrialsMainGameManager::OnChangeStateSkillLevelUp() { ChangeState(Id(T::TMGST_SkillLevelUp)); }
void FSMTrialsMainGameManager::OnChangeStateZoneChange() { ChangeState(Id(T::TMGST_ZoneChange)); }
void FSMTrialsMainGameManager::OnChangeStateBossSpawn() { ChangeState(Id(T::TMGST_BossSpawn)); }
void FSMTrialsMainGameManager::OnChangeStateGameOver() { ChangeState(Id(T::TMGST_GameOver)); }
void FSMTrialsMainGameManager::OnChangeStateDisappear() { ChangeState(Id(T::TMGST_Disappear)); }

void FSMTrialsMainGameManager::OnChangeStatePlay(bool continued) {
    // False holds back the plain start, since Play must be told whether the run continues.
    if (auto* play = static_cast<FSMTrialsMainGamePlay*>(ChangeState(Id(T::TMGST_Play), false)))
        play->OnStart(continued);
}

void FSMTrialsMainGameManager::OnChangeStateBossDead() {
    // Accepted from Play only: a repeated call finds id 9 active instead of 4 and returns, so the
    // boss death is not started twice.
    if (GetActiveStateType() != Id(T::TMGST_Play)) return;
    if (auto* dead = static_cast<FSMTrialsMainGameBossDead*>(ChangeState(Id(T::TMGST_BossDead), false)))
        dead->OnStartBossDead();
}

void FSMTrialsMainGameManager::OnChangeStateResult(GameResultType result) {
    if (auto* state = static_cast<FSMTrialsMainGameResult*>(ChangeState(Id(T::TMGST_Result), false)))
        state->OnStart(result);
}

void FSMTrialsMainGameManager::OnBossBattleStart(float bossBattleTime) {
    // Looks the state up without switching to it, so the boss time reaches Play whichever state is
    // active.
    if (auto* play = static_cast<FSMTrialsMainGamePlay*>(GetState(Id(T::TMGST_Play))))
        play->OnBossBattleStart(bossBattleTime);
}

ZoneClearReport FSMTrialsMainGameManager::MakeZoneClearReport(GameResultType result) const {
    ZoneClearReport r = FSMStageGameManager::MakeZoneClearReport(result);
    // The base fills the whole report first, so the zero has to come after it.
    r.gold = 0;
    return r;
}
