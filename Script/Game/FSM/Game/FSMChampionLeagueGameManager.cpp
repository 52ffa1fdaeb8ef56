/*
 * Registers the league's states and turns each flow event into a change to one of them. Most
 * changes only name the next state; Play, BossDead and Result are entered with ChangeState's
 * second argument false and then started by an explicit call. The machine also owns the sending of
 * the result: the Result state hands it a report, and it keeps a copy so that a failed send can be
 * repeated from the retry box.
 */
#include "Script/Game/FSM/Game/FSMChampionLeagueGameManager.h"

#include "Script/Game/FSM/Game/FSMChampionLeagueGameStates.h"
#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"
#include "platform/Log.h"

namespace {
using T = ChampionLeagueGameStateType;
constexpr int Id(T t) { return static_cast<int>(t); }
}  // namespace

void FSMChampionLeagueGameManager::Init(IGameFlowHost* host, ILeagueFlowHost* league,
                                        ChampionLeagueGamePlayInfo* record) {
    // Both pointers are set before the base Init, so whatever that starts can already reach them.
    // They are plain pointers and are not released here.
    m_LeagueHost = league;
    m_ChampionLeagueGamePlayInfo = record;
    FSMGameManager::Init(host, record);
}

void FSMChampionLeagueGameManager::CreateState() {
    // The states receive the record as the base type; those that need league figures get it
    // through the owner's GetChampionLeagueGamePlayInfo.
    GamePlayInfo* r = m_GamePlayInfo;
    AddState<FSMChampionLeagueGameReady>(Id(T::CLGST_Ready), this, r);
    AddState<FSMChampionLeagueGameAppear>(Id(T::CLGST_Appear), this, r);
    AddState<FSMChampionLeagueGameMissionCondition>(Id(T::CLGST_MissionCondition), this, r);
    AddState<FSMChampionLeagueGameStartSkillSelect>(Id(T::CLGST_StartSkillSelect), this, r);
    AddState<FSMChampionLeagueGamePlay>(Id(T::CLGST_Play), this, r);
    AddState<FSMChampionLeagueGameZoneDone>(Id(T::CLGST_ZoneDone), this, r);
    AddState<FSMChampionLeagueGameSkillLevelUp>(Id(T::CLGST_SkillLevelUp), this, r);
    AddState<FSMChampionLeagueGameZoneChange>(Id(T::CLGST_ZoneChange), this, r);
    AddState<FSMChampionLeagueGameBossSpawn>(Id(T::CLGST_BossSpawn), this, r);
    AddState<FSMChampionLeagueGameBossDead>(Id(T::CLGST_BossDead), this, r);
    AddState<FSMChampionLeagueGameOver>(Id(T::CLGST_GameOver), this, r);
    AddState<FSMChampionLeagueGameDisappear>(Id(T::CLGST_Disappear), this, r);
    AddState<FSMChampionLeagueGameResult>(Id(T::CLGST_Result), this, r);
}

void FSMChampionLeagueGameManager::OnChangeStateReady() { ChangeState(Id(T::CLGST_Ready)); }
void FSMChampionLeagueGameManager::OnChangeStateAppear() { ChangeState(Id(T::CLGST_Appear)); }
void FSMChampionLeagueGameManager::OnChangeStateMissionCondition() { ChangeState(Id(T::CLGST_MissionCondition)); }
void FSMChampionLeagueGameManager::OnChangeStateStartSkillSelect() { ChangeState(Id(T::CLGST_StartSkillSelect)); }
void FSMChampionLeagueGameManager::OnChangeStateZoneDone() { ChangeState(Id(T::CLGST_ZoneDone)); }
void FSMChampionLeagueGameManager::OnChangeStateZoneChange() { ChangeState(Id(T::CLGST_ZoneChange)); }
void FSMChampionLeagueGameManager::OnChangeStateBossSpawn() { ChangeState(Id(T::CLGST_BossSpawn)); }
void FSMChampionLeagueGameManager::OnChangeStateGameOver() { ChangeState(Id(T::CLGST_GameOver)); }
void FSMChampionLeagueGameManager::OnChangeStateDisappear() { ChangeState(Id(T::CLGST_Disappear)); }

void FSMChampionLeagueGameManager::OnChangeStatePlay(bool continued) {
    // The cast relies on CreateState having registered this class under the same id. A null return
    // skips the start.
    if (auto* play = static_cast<FSMChampionLeagueGamePlay*>(ChangeState(Id(T::CLGST_Play), false)))
        play->OnStart(continued);
}

void FSMChampionLeagueGameManager::OnChangeStateBossDead() {
    // A boss death counts only during Play. One reported after the craft's end, or a second one
    // while BossDead is active, is dropped and cannot pull the flow back.
    if (GetActiveStateType() != Id(T::CLGST_Play)) return;
    if (auto* dead = static_cast<FSMChampionLeagueGameBossDead*>(ChangeState(Id(T::CLGST_BossDead), false)))
        dead->OnStartBossDead();
}

void FSMChampionLeagueGameManager::OnChangeStateResult(GameResultType result) {
    if (auto* state = static_cast<FSMChampionLeagueGameResult*>(ChangeState(Id(T::CLGST_Result), false)))
        state->OnStart(result);
}

void FSMChampionLeagueGameManager::OnBossBattleStart(float bossBattleTime) {
    // Looks the Play state up without entering it, so the active state stays as it is.
    if (auto* play = static_cast<FSMChampionLeagueGamePlay*>(GetState(Id(T::CLGST_Play))))
        play->OnBossBattleStart(bossBattleTime);
}

void FSMChampionLeagueGameManager::OnSendResult(const LeagueResultReport& report) {
    // On a retry the argument is m_LastReport itself, so this copies it onto itself. The callbacks
    // below capture this, so the machine has to outlive the request.
    m_LastReport = report;
    IGameFlowHost& host = Host();
    const bool accepted = m_LeagueHost->SendLeagueResult(
        report,
        [this](const JsonPtr& reply) {
            Host().HideLoading();
            m_LeagueHost->OnShowGameChampionLeagueResult(reply);
        },
        [this](const std::string& error) { OnResultFailed(error); });
    // A send refused at once ends in the same retry box as one that fails later.
    if (accepted)
        host.ShowLoading();
    else
        OnResultFailed("The result could not be sent.");
}

void FSMChampionLeagueGameManager::OnResultFailed(const std::string& error) {
    Host().HideLoading();
    eng::Log::Warning("League result not taken: " + error);
    // Retry sends the stored report, so the figures stay those taken when the Result state
    // started. Each further failure opens the box again, with no limit on attempts.
    Host().OpenResultRetry(
        error, [this] { OnSendResult(m_LastReport); }, [this] { Host().GoToLobby(); });
}
