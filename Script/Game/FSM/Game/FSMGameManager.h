#pragma once
// The game-flow state machine of a battle mode and the base of its states.
//
// Two kinds of change: the one-argument change ends the old state (only when
// the type differs), readies and starts the new one, then records the type
// on the craft; Play, BossDead and Result use the two-argument change, which
// neither starts the state nor records it, and the machine calls their own
// start. A start may itself change state before it returns; code after such
// a call still runs in the old state's start.
//
// States wait through the machine's delays (scaled time, ticked with the
// machine); a pausable delay stands still while the game is paused. Per-frame
// work of a state runs only while it is active and the machine is not paused.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Game/FSM/Game/GameFlowHost.h"
#include "framework/core/State.h"
#include "framework/core/StateManager.h"

class GamePlayInfo;
class FSMGameManager;

// A wait of the flow; Cancel drops it before it fires.
class FlowDelay {
public:
    void Cancel() { m_bCancelled = true; }
    bool IsCancelled() const { return m_bCancelled; }

private:
    friend class FSMGameManager;
    float m_fRemain = 0;
    bool m_bPausable = true;
    bool m_bCancelled = false;
    std::function<void()> m_fnDone;
};

class FSMGame : public State {
public:
    using PauseEvent = std::function<void(bool)>;
    FSMGame(int type, FSMGameManager* owner, GamePlayInfo* record);

    // Stores the flag; states holding a wait pause it with the machine's delays.
    virtual void OnPause(bool pause) { m_bPause = pause; }
    void SetEvent(PauseEvent pause, std::function<void()> goToLobby);
    // Active and the machine not paused.
    bool OnUpdate() override;

protected:
    IGameFlowHost& Host() const;
    FSMGameManager& Owner() const { return *m_FSMGameManagerOwner; }

    GamePlayInfo* m_GamePlayInfo;
    FSMGameManager* m_FSMGameManagerOwner;
    bool m_bPause = false;
    PauseEvent EventPause;
    std::function<void()> EventGoToLobby;
};

class FSMGameManager : public StateManager {
public:
    using GameResultType = tamrelData::CommDefine::GameResultType;
    using PauseEvent = std::function<void(bool)>;

    // Keeps the host and the record, then creates the states.
    void Init(IGameFlowHost* host, GamePlayInfo* record);
    using StateManager::Init;
    void SetEvent(PauseEvent pause, std::function<void()> goToLobby);
    void OnPause(bool pause);
    bool IsPause() const { return m_bPause; }
    // The active state's frame, then the delays.
    void OnUpdate() override;
    void ChangeState(int type) override;
    using StateManager::ChangeState;

    virtual void OnChangeStateReady() = 0;
    virtual void OnChangeStateAppear() = 0;
    virtual void OnChangeStateStartSkillSelect() = 0;
    virtual void OnChangeStatePlay(bool continued) = 0;
    virtual void OnChangeStateZoneDone() = 0;
    virtual void OnChangeStateSkillLevelUp() = 0;
    virtual void OnChangeStateZoneChange() = 0;
    virtual void OnChangeStateBossSpawn() = 0;
    // Only from Play: a boss death elsewhere is ignored.
    virtual void OnChangeStateBossDead() = 0;
    virtual void OnChangeStateGameOver() = 0;
    virtual void OnChangeStateDisappear() = 0;
    virtual void OnChangeStateResult(GameResultType result) = 0;
    // The boss battle of that many seconds starts in the Play state, active or not.
    virtual void OnBossBattleStart(float bossBattleTime) = 0;

    // A wait of that many seconds; a pausable one stands still while paused.
    std::shared_ptr<FlowDelay> After(float seconds, std::function<void()> done, bool pausable = true);
    IGameFlowHost& Host() const { return *m_Host; }
    GamePlayInfo* GetGamePlayInfo() const { return m_GamePlayInfo; }
    const std::vector<std::unique_ptr<State>>& GetStates() const { return m_listState; }

protected:
    IGameFlowHost* m_Host = nullptr;
    GamePlayInfo* m_GamePlayInfo = nullptr;
    bool m_bPause = false;
    PauseEvent EventPause;
    std::function<void()> EventGoToLobby;
    std::vector<std::shared_ptr<FlowDelay>> m_listDelay;

private:
    // The delays due in this update (a copy: a callback may add delays), and
    // the spent delays no one else holds, taken again by After; both keep
    // their room so a flow's waits allocate no list.
    std::vector<std::shared_ptr<FlowDelay>> m_listDue;
    std::vector<std::shared_ptr<FlowDelay>> m_listSpare;
};
