#pragma once
// The trials mode's game-flow machine: the stage machine with the trials
// ids, a mission-condition popup between the flight in and the start
// skills, no bonus zone, and the trials zone-clear and result requests
// through the same outbox.

#include "Script/Game/FSM/Game/FSMStageGameManager.h"

class ITrialsFlowHost;
class TrialsMainGamePlayInfo;

enum class TrialsMainGameStateType : int {
    TMGST_Ready = 0,
    TMGST_Appear = 1,
    TMGST_MissionCondition = 2,
    TMGST_StartSkillSelect = 3,
    TMGST_Play = 4,
    TMGST_ZoneDone = 5,
    TMGST_SkillLevelUp = 6,
    TMGST_ZoneChange = 7,
    TMGST_BossSpawn = 8,
    TMGST_BossDead = 9,
    TMGST_GameOver = 10,
    TMGST_Disappear = 11,
    TMGST_Result = 12,
};

class FSMTrialsMainGameManager : public FSMStageGameManager {
public:
    void Init(IGameFlowHost* host, ITrialsFlowHost* trials, TrialsMainGamePlayInfo* record);
    void CreateState() override;

    void OnChangeStateReady() override;
    void OnChangeStateAppear() override;
    void OnChangeStateMissionCondition();
    void OnChangeStateStartSkillSelect() override;
    void OnChangeStatePlay(bool continued) override;
    void OnChangeStateZoneDone() override;
    void OnChangeStateSkillLevelUp() override;
    void OnChangeStateZoneChange() override;
    void OnChangeStateBossSpawn() override;
    void OnChangeStateBossDead() override;
    void OnChangeStateGameOver() override;
    void OnChangeStateDisappear() override;
    void OnChangeStateResult(GameResultType result) override;
    void OnBossBattleStart(float bossBattleTime) override;

    // A trials zone clear never carries gold.
    ZoneClearReport MakeZoneClearReport(GameResultType result) const override;
    ITrialsFlowHost& TrialsHost() const { return *m_TrialsHost; }
    TrialsMainGamePlayInfo* GetTrialsMainGamePlayInfo() const { return m_TrialsMainGamePlayInfo; }

private:
    ITrialsFlowHost* m_TrialsHost = nullptr;
    TrialsMainGamePlayInfo* m_TrialsMainGamePlayInfo = nullptr;
};
