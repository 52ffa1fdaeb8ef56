#pragma once
// The states every battle mode shares; each mode's machine derives them.
// They act only through the machine's host.

#include <memory>

#include "Script/Game/FSM/Game/FSMGameManager.h"

class FSMGameReady : public FSMGame {
public:
    using FSMGame::FSMGame;
    // The craft placed below the screen, the UI wired, the stage and the run record set, the saved run restored.
    void OnStart() override;
    virtual void SetStageSaveGameInfo() {}
};

class FSMGameAppear : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
    virtual void OnAppearDone() = 0;
};

class FSMGamePlay : public FSMGame {
public:
    using FSMGame::FSMGame;
    virtual void OnStart(bool continued);
    void OnStart() override { OnStart(false); }
    // The units, the zone runner, then the zone-done check; the boss timer in the same frame.
    bool OnUpdate() override;
    virtual void CheckZoneDone();
    virtual void CheckBossBattleDone() = 0;
    virtual void OnBossBattleStart(float bossBattleTime);
    bool IsBossBattle() const { return m_bBossBattle; }

protected:
    bool m_bBossBattle = false;
};

class FSMGameZoneDone : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
    bool OnUpdate() override;
    virtual void OnZoneDone();
    virtual void NextChangeStage();
    virtual bool IsGameDone() const = 0;
};

class FSMGameSkillLevelUp : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
    bool OnUpdate() override;
    void OnPostEnd() override;
    virtual bool CheckActiveStateType() const = 0;
    virtual void OpenZoneClear();
    virtual void OnPlayerSkillLevelUp(const qlData::rtDataSkillPlayer* row);
    virtual void OnNextZone() = 0;

protected:
    std::shared_ptr<FlowDelay> m_iSeq;
    bool m_bSkillLevelUp = false;
};

class FSMGameZoneChange : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
    virtual void StartNextZone();
};

class FSMGameBossSpawn : public FSMGame {
public:
    // Registers the boss alert's and the gauge's UI events once.
    FSMGameBossSpawn(int type, FSMGameManager* owner, GamePlayInfo* record);
    void OnStart() override;

protected:
    std::shared_ptr<FlowDelay> m_iSeq;
};

class FSMGameBossDead : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStartBossDead();
    bool OnUpdate() override;
};

class FSMGameGameOver : public FSMGame {
public:
    using FSMGame::FSMGame;
    // Opens the continue popup when a revive is possible; true when it did.
    virtual bool OpenContinue();
    virtual void OnRebirth();
    virtual void OnGameOver();
};

class FSMGameDisappear : public FSMGame {
public:
    using FSMGame::FSMGame;
    void OnStart() override;
    virtual void OnDisappearDone() = 0;
};

class FSMGameResult : public FSMGame {
public:
    using FSMGame::FSMGame;
};
