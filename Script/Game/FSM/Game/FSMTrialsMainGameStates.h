#pragma once
// The trials mode's states (their ids are TrialsMainGameStateType): the
// stage mode's where nothing differs.

#include "Script/Game/FSM/Game/FSMStageGameStates.h"
#include "Script/Game/FSM/Game/FSMTrialsMainGameManager.h"

class FSMTrialsMainGameReady : public FSMGameReady {
public:
    using FSMGameReady::FSMGameReady;
    // The shared entry, then the trial's skills through the skill adder.
    void OnStart() override;
    // The trials save, its HP restored whatever its zone.
    void SetStageSaveGameInfo() override;
};

class FSMTrialsMainGameAppear : public FSMGameAppear {
public:
    using FSMGameAppear::FSMGameAppear;
    void OnAppearDone() override;
};

class FSMTrialsMainGameMissionCondition : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
    bool OnUpdate() override;
    void OnPause(bool) override {}
};

class FSMTrialsMainGameStartSkillSelect : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
    void OnPause(bool) override {}
};

class FSMTrialsMainGamePlay : public FSMStageGamePlay {
public:
    using FSMStageGamePlay::FSMStageGamePlay;
};

class FSMTrialsMainGameZoneDone : public FSMStageGameZoneDone {
public:
    using FSMStageGameZoneDone::FSMStageGameZoneDone;
};

class FSMTrialsMainGameSkillLevelUp : public FSMGameSkillLevelUp {
public:
    using FSMGameSkillLevelUp::FSMGameSkillLevelUp;
    bool CheckActiveStateType() const override;
    // The zone clear first, then the level-up effect, then the next zone: no bonus zone.
    void OnNextZone() override;
};

class FSMTrialsMainGameZoneChange : public FSMGameZoneChange {
public:
    using FSMGameZoneChange::FSMGameZoneChange;
};

class FSMTrialsMainGameBossSpawn : public FSMGameBossSpawn {
public:
    using FSMGameBossSpawn::FSMGameBossSpawn;
};

class FSMTrialsMainGameBossDead : public FSMGameBossDead {
public:
    using FSMGameBossDead::FSMGameBossDead;
};

class FSMTrialsMainGameOver : public FSMStageGameOver {
public:
    using FSMStageGameOver::FSMStageGameOver;
};

class FSMTrialsMainGameDisappear : public FSMStageGameDisappear {
public:
    using FSMStageGameDisappear::FSMStageGameDisappear;
};

class FSMTrialsMainGameResult : public FSMGameResult {
public:
    using FSMGameResult::FSMGameResult;
    // The trials result: no gold, chip rate or bonus items, no skill force-ended.
    void OnStart(tamrelData::CommDefine::GameResultType result);
    using FSMGameResult::OnStart;
    tamrelData::CommDefine::GameResultType GetResultType() const { return m_eGameResultType; }

private:
    tamrelData::CommDefine::GameResultType m_eGameResultType{};
};
