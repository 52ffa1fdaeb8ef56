/*
 * Applies a drag within the input call itself: the step is scaled, held in the camera rectangle,
 * passed through the owner's width and height checks, and written to the owner at once.
 */
#include "Script/Game/Move/MoveUnitPlayer.h"

#include "Script/Game/Camera/RectPoint.h"
#include "Script/Game/Unit/Unit.h"

void MoveUnitPlayer::OnMove(const eng::Vector3& move) {
    if (IsNotUpdatable() || m_UnitOwner->IsDead() || move.sqrMagnitude() < 1e-10f) return;
    m_vCurPos = m_vCurPos + move * m_fMoveSpeed;
    if (m_RectPoint) m_vCurPos = m_RectPoint->UpdateInRect(m_vCurPos, 0);
    m_vCurPos = m_UnitOwner->ColCameraHeight(m_UnitOwner->ColCameraWidth(m_vCurPos));
    m_UnitOwner->SetDirection(m_vMoveDirection);
    m_UnitOwner->SetPosition(m_vCurPos);
    m_vPrevPos = m_vCurPos;
    m_bMove = true;
}
