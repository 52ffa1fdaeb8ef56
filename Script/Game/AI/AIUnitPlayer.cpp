/*
 * Runs the craft's auto-fire through its own update, which tests m_UnitPlayerOwner because the
 * base class's owner stays null here.
 */
#include "Script/Game/AI/AIUnitPlayer.h"

#include "Script/Game/FSM/Unit/FSMUnitManager.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "platform/Engine.h"

void AIUnitPlayer::OnUpdate() {
    UnitPlayer* owner = m_UnitPlayerOwner;
    if (!owner || !m_FSMUnitManager || owner->IsDead() || !owner->IsActive() || owner->IsPause() || !owner->IsReady() ||
        owner->IsHoldConditionBuff())
        return;
    if (m_FSMUnitManager->GetActiveUnitState() == UnitFSMType::UFSM_Play) OnPlayState();
}

void AIUnitPlayer::OnPlayState() {
    m_fCoolTime -= eng::Time().deltaTime;
    if (m_fCoolTime > 0) return;
    m_UnitPlayerOwner->OnFireAttack();
    // Adding keeps the overshoot: at -0.02 with an interval of 0.2, the next shot is due in 0.18
    // seconds.
    m_fCoolTime += m_UnitPlayerOwner->GetAtkSpeed();
}
