/*
 * Runs a unit's life as five states that Enter switches between. Only Dead and Destroy act on the
 * unit, and Dead may pass straight on to Destroy from inside its own start.
 */
#include "Script/Game/FSM/Unit/FSMUnitManager.h"

#include "Script/Game/Unit/Unit.h"

FSMUnit::FSMUnit(UnitFSMType type, FSMUnitManager* owner, Unit* unit, MoveUnit* move)
    : State(static_cast<int>(type), owner), m_OwnerFSMUnitManager(owner), m_UnitOwner(unit), m_MoveUnitOwner(move) {}

void FSMUnitDead::OnStart() {
    m_UnitOwner->OnDead();
    // With a death animation the unit stays in Dead until OnDestroy is called from elsewhere.
    if (!m_UnitOwner->OnAnimationDead()) m_OwnerFSMUnitManager->OnDestroy();
}

void FSMUnitDestroy::OnStart() { m_UnitOwner->SetDestroy(true); }

void FSMUnitManager::Init(Unit* unit, MoveUnit* move) {
    m_unit = unit;
    m_move = move;
    // The states keep the pointers they were built with, so a later Init must pass the same unit
    // and move.
    if (m_listState.empty()) CreateState();
}

void FSMUnitManager::CreateState() {
    AddState<FSMUnitSpawn>(this, m_unit, m_move);
    AddState<FSMUnitWait>(this, m_unit, m_move);
    AddState<FSMUnitPlay>(this, m_unit, m_move);
    AddState<FSMUnitDead>(this, m_unit, m_move);
    AddState<FSMUnitDestroy>(this, m_unit, m_move);
}

void FSMUnitManager::Enter(UnitFSMType type) {
    State* found = GetState(static_cast<int>(type));
    if (!found) return;
    if (m_stateActive && m_stateActive->GetStateType() != static_cast<int>(type)) m_stateActive->OnPostEnd();
    // Active before the start step: Dead's start may enter Destroy, which must end up active.
    m_stateActive = found;
    found->OnStart();
}
