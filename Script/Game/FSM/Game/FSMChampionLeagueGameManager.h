#pragma once
// The champion league's game-flow machine: the craft comes in on the league
// airship, reads the league's conditions, picks its start skills at once,
// flies off to a boss, then plays zone after zone, the last one again and
// again until the craft dies. No revive, no zone-clear popup or request, no
// save; every run ends as a failure with the league result, which a server
// that did not take it offers to send again (the league has no pause, so
// "back to lobby" is the only other way out).

#include <string>

#include "Script/Game/FSM/Game/FSMGameStates.h"
#include "Script/Game/FSM/Game/ModeFlowHost.h"

class ChampionLeagueGamePlayInfo;

enum class ChampionLeagueGameStateType : int {
    CLGST_Ready = 0,
    CLGST_Appear = 1,
    CLGST_MissionCondition = 2,
    CLGST_StartSkillSelect = 3,
    CLGST_Play = 4,
    CLGST_ZoneDone = 5,
    CLGST_SkillLevelUp = 6,
    CLGST_ZoneChange = 7,
    CLGST_BossSpawn = 8,
    CLGST_BossDead = 9,
    CLGST_GameOver = 10,
    CLGST_Disappear = 11,
    CLGST_Result = 12,
};

class FSMChampionLeagueGameManager : public FSMGameManager {
public:
    void Init(IGameFlowHost* host, ILeagueFlowHost* league, ChampionLeagueGamePlayInfo* record);
    using FSMGameManager::Init;
    void CreateState() override;

    void OnChangeStateReady() override;
    void OnChangeStateAppear() override;
    void OnChangeStateMissionCondition();
    void OnChangeStateStartSkillSelect() override;
    void OnChangeStatePlay(bool continued) override;
    void OnChangeStateZoneDone() override;
    // The league never opens the zone-clear popup.
    void OnChangeStateSkillLevelUp() override {}
    void OnChangeStateZoneChange() override;
    void OnChangeStateBossSpawn() override;
    void OnChangeStateBossDead() override;
    void OnChangeStateGameOver() override;
    void OnChangeStateDisappear() override;
    void OnChangeStateResult(GameResultType result) override;
    void OnBossBattleStart(float bossBattleTime) override;

    // Sends the result; its reply opens popup 126, a failure the retry box.
    void OnSendResult(const LeagueResultReport& report);
    ILeagueFlowHost& LeagueHost() const { return *m_LeagueHost; }
    ChampionLeagueGamePlayInfo* GetChampionLeagueGamePlayInfo() const { return m_ChampionLeagueGamePlayInfo; }

private:
    void OnResultFailed(const std::string& error);

    ILeagueFlowHost* m_LeagueHost = nullptr;
    ChampionLeagueGamePlayInfo* m_ChampionLeagueGamePlayInfo = nullptr;
    LeagueResultReport m_LastReport;
};
