#pragma once
// Where a fighting unit stands in its life: spawning, waiting, playing,
// dying, gone. The AI runs a step per state and the craft takes input only
// while playing; Dead and Destroy carry out the death.
//
// Entering a state runs the old state's post-end step (when it differs) and
// the new state's start step only; no state marks itself active and none has
// a per-frame behaviour. Entering the active state again runs its start again.

#include "framework/core/State.h"
#include "framework/core/StateManager.h"

class Unit;
class MoveUnit;

enum class UnitFSMType : int {
    UFSM_Unknown = -1,
    UFSM_Spawn = 0,
    UFSM_Wait = 1,
    UFSM_Play = 2,
    UFSM_Dead = 3,
    UFSM_Destroy = 4,
};

class FSMUnitManager;

class FSMUnit : public State {
public:
    FSMUnit(UnitFSMType type, FSMUnitManager* owner, Unit* unit, MoveUnit* move);

protected:
    FSMUnitManager* m_OwnerFSMUnitManager;
    Unit* m_UnitOwner;
    MoveUnit* m_MoveUnitOwner;
};

class FSMUnitSpawn : public FSMUnit {
public:
    FSMUnitSpawn(FSMUnitManager* owner, Unit* unit, MoveUnit* move)
        : FSMUnit(UnitFSMType::UFSM_Spawn, owner, unit, move) {}
};

class FSMUnitWait : public FSMUnit {
public:
    FSMUnitWait(FSMUnitManager* owner, Unit* unit, MoveUnit* move)
        : FSMUnit(UnitFSMType::UFSM_Wait, owner, unit, move) {}
};

class FSMUnitPlay : public FSMUnit {
public:
    FSMUnitPlay(FSMUnitManager* owner, Unit* unit, MoveUnit* move)
        : FSMUnit(UnitFSMType::UFSM_Play, owner, unit, move) {}
};

// The owner's death handling, then Destroy at once unless it plays a death animation.
class FSMUnitDead : public FSMUnit {
public:
    FSMUnitDead(FSMUnitManager* owner, Unit* unit, MoveUnit* move)
        : FSMUnit(UnitFSMType::UFSM_Dead, owner, unit, move) {}
    void OnStart() override;
};

// Marks the owner destroyed: the unit manager releases it after the current pass.
class FSMUnitDestroy : public FSMUnit {
public:
    FSMUnitDestroy(FSMUnitManager* owner, Unit* unit, MoveUnit* move)
        : FSMUnit(UnitFSMType::UFSM_Destroy, owner, unit, move) {}
    void OnStart() override;
};

class FSMUnitManager : public StateManager {
public:
    // Creates the five states once; a reused actor keeps them.
    void Init(Unit* unit, MoveUnit* move);
    using StateManager::Init;
    void CreateState() override;

    void OnSpawn() { Enter(UnitFSMType::UFSM_Spawn); }
    void OnWait() { Enter(UnitFSMType::UFSM_Wait); }
    void OnPlay() { Enter(UnitFSMType::UFSM_Play); }
    void OnDead() { Enter(UnitFSMType::UFSM_Dead); }
    void OnDestroy() { Enter(UnitFSMType::UFSM_Destroy); }

    UnitFSMType GetActiveUnitState() const { return static_cast<UnitFSMType>(GetActiveStateType()); }
    size_t GetStateCount() const { return m_listState.size(); }

private:
    void Enter(UnitFSMType type);

    Unit* m_unit = nullptr;
    MoveUnit* m_move = nullptr;
};
