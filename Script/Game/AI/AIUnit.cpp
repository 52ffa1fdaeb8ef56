/*
 * Gates the AI step, so that a state handler runs only when every check passes. IsActive has to be
 * tested first: it also proves m_UnitOwner is not null before the buff check uses it.
 */
#include "Script/Game/AI/AIUnit.h"

#include "Script/Game/FSM/Unit/FSMUnitManager.h"
#include "Script/Game/Unit/Unit.h"

bool AIUnit::IsActive() const {
    return m_UnitOwner && !m_UnitOwner->IsDead() && m_UnitOwner->IsActive() && !m_UnitOwner->IsPause();
}

bool AIUnit::UpdateState() {
    if (!IsActive() || !m_bReady || !m_FSMUnitManager || m_UnitOwner->IsHoldConditionBuff()) return false;
    switch (m_FSMUnitManager->GetActiveUnitState()) {
        case UnitFSMType::UFSM_Spawn: OnSpawnState(); break;
        case UnitFSMType::UFSM_Wait: OnWaitState(); break;
        case UnitFSMType::UFSM_Play: OnPlayState(); break;
        case UnitFSMType::UFSM_Dead: OnDeadState(); break;
        default: break;
    }
    return true;
}
