#pragma once
// The stage mode's states (their ids are StageGameStateType).

#include <cstdint>

#include "Script/Game/FSM/Game/FSMGameStates.h"
#include "Script/Game/FSM/Game/FSMStageGameManager.h"

class GDStageSaveInfo;

// A saved run restored into the record and the craft: its experience applied,
// its level reached step by step (a level the table lacks stops at the top
// with a warning), its HP (past zone 1 only, unless told otherwise), its
// ultimate and its skills.
void RestoreSavedRun(IGameFlowHost& host, GamePlayInfo& record, const GDStageSaveInfo& save, bool hpAtAnyZone);

class FSMStageGameReady : public FSMGameReady {
public:
    using FSMGameReady::FSMGameReady;
    void OnStart() override;
    // The saved run: its experience applied, its level reached step by step
    // (a level the table lacks stops at the top with a warning), its HP past
    // zone 1, its ultimate and its skills.
    void SetStageSaveGameInfo() override;
};

class FSMStageGameAppear : public FSMGameAppear {
public:
    using FSMGameAppear::FSMGameAppear;
    void OnAppearDone() override { Owner().OnChangeStateStartSkillSelect(); }
};

class FSMStageGameStartSkillSelect : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
};

class FSMStageGamePlay : public FSMGamePlay {
public:
    using FSMGamePlay::FSMGamePlay;
    void OnStart(bool continued) override;
    using FSMGamePlay::OnStart;
    void CheckBossBattleDone() override;
    void OnBossBattleStart(float bossBattleTime) override;

private:
    float m_fBossBattleTime = 0;
    float m_fBossBattleRemainTime = 0;
};

class FSMStageGameZoneDone : public FSMGameZoneDone {
public:
    using FSMGameZoneDone::FSMGameZoneDone;
    bool IsGameDone() const override { return Host().IsLastZone(); }
};

class FSMStageGameSkillLevelUp : public FSMGameSkillLevelUp {
public:
    using FSMGameSkillLevelUp::FSMGameSkillLevelUp;
    bool CheckActiveStateType() const override;
    void OnNextZone() override;
};

class FSMStageGameBonusZone : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
    void OnPostEnd() override;
    void OnBonusItemClaim(const qlData::rtDataBonusZone* row, int32_t count);

private:
    std::shared_ptr<FlowDelay> m_iSeq;
};

class FSMStageGameZoneChange : public FSMGameZoneChange {
public:
    using FSMGameZoneChange::FSMGameZoneChange;
};

class FSMStageGameBossSpawn : public FSMGameBossSpawn {
public:
    using FSMGameBossSpawn::FSMGameBossSpawn;
};

class FSMStageGameBossDead : public FSMGameBossDead {
public:
    using FSMGameBossDead::FSMGameBossDead;
};

class FSMStageGameOver : public FSMGameGameOver {
public:
    using FSMGameGameOver::FSMGameGameOver;
    void OnStart() override;
};

class FSMStageGameDisappear : public FSMGameDisappear {
public:
    using FSMGameDisappear::FSMGameDisappear;
    void OnStart() override;
    void OnDisappearDone() override;
};

class FSMStageGameResult : public FSMGameResult {
public:
    using FSMGameResult::FSMGameResult;
    void OnStart(tamrelData::CommDefine::GameResultType result);
    using FSMGameResult::OnStart;
    tamrelData::CommDefine::GameResultType GetResultType() const { return m_eGameResultType; }

private:
    tamrelData::CommDefine::GameResultType m_eGameResultType{};
};
