/*
 * Keeps a unit's movement position apart from its owner's own position and writes it there once
 * per tick. OnUpdate runs the derived class's step, then the facing, then the placement, and hands
 * the body test both ends of the move.
 */
#include "Script/Game/Move/MoveUnit.h"

#include "Script/Game/Unit/Unit.h"

void MoveUnit::Init(Unit* owner, const RectPoint* rect) {
    m_UnitOwner = owner;
    m_RectPoint = rect;
    const eng::Vector3 at = owner ? owner->GetPosition() : eng::Vector3::zero();
    m_vPrevPos = at;
    m_vCurPos = at;
    m_vMoveDirection = {0, -1, 0};
    m_bMove = false;
    m_bActive = true;
}

bool MoveUnit::IsNotUpdatable() const {
    return !m_bActive || !m_UnitOwner || m_UnitOwner->IsPause() || m_UnitOwner->IsHoldConditionBuff();
}

void MoveUnit::OnUpdate() {
    if (IsNotUpdatable() || m_UnitOwner->IsDead()) return;
    if (m_bMove) UpdateMove();
    UpdateTransRotate();
    // Saved first, because UpdateTransPosition overwrites m_vPrevPos with the current position.
    const eng::Vector3 previous = m_vPrevPos;
    UpdateTransPosition();
    ColTestUnit(previous, m_vCurPos);
}

void MoveUnit::UpdateTransRotate() {
    if (m_UnitOwner) m_UnitOwner->SetDirection(m_vMoveDirection);
}

void MoveUnit::UpdateTransPosition() {
    if (m_UnitOwner) m_UnitOwner->SetPosition(m_vCurPos);
    m_vPrevPos = m_vCurPos;
}
