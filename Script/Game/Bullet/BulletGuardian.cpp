/*
 * Keeps an object on a circle around its owner. SetInfo sets the start angle, Update turns it with
 * time, and both go through UpdateTransform, which derives position, facing and collider from that
 * one angle.
 */
#include "Script/Game/Bullet/BulletGuardian.h"

#include <cmath>

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "framework/core/iColliderObject.h"
#include "platform/Engine.h"

void BulletGuardian::Awake() {
    iObject::Awake();
    if (!m_collider) m_collider = GetComponent<iColliderSphereObject>();
}

void BulletGuardian::SetInfo(Unit* owner, const qlData::rtDataSkill* row, float startAngle) {
    m_UnitOwner = owner;
    m_dataSkill = row;
    m_vMoveDir = {0, -1, 0};
    // std::fmod keeps the sign: 370 becomes 10, while -30 stays -30.
    m_fAngle = std::fmod(startAngle, 360.0f);
    m_qtAngle = eng::Quaternion::AngleAxis(m_fAngle, {0, 0, 1});
    UpdateTransform();
}

void BulletGuardian::Update() {
    if (!m_dataSkill) return;
    // The angle falls with time: a row value of 90 over a 0.1 s frame takes off 9 degrees.
    m_fAngle = std::fmod(m_fAngle - static_cast<float>(m_dataSkill->m_dValue2) * eng::Time().deltaTime, 360.0f);
    m_qtAngle = eng::Quaternion::AngleAxis(m_fAngle, {0, 0, 1});
    UpdateTransform();
}

void BulletGuardian::UpdateTransform() {
    const eng::Vector3 centre = m_UnitOwner ? m_UnitOwner->GetPosition() : eng::Vector3::zero();
    const float distance = m_dataSkill ? static_cast<float>(m_dataSkill->m_dValue1) : 0.0f;
    // At angle 0 and distance 2 the object sits 2 units above the owner, and the move direction
    // points back down at it.
    m_vPos = centre + (m_qtAngle * eng::Vector3::up()) * distance;
    m_vMoveDir = m_qtAngle * eng::Vector3{0, -1, 0};
    iObject::SetPosition(m_vPos);
    iObject::SetRotation(m_vMoveDir);
    if (m_collider) m_collider->OnUpdate();
}

bool BulletGuardian::OnColSkillTest(const std::vector<iColliderObject*>& enemy, eng::Vector3& hitPosition) {
    if (!m_collider) return false;
    // The first touch ends the search, so hitPosition belongs to that shape.
    for (iColliderObject* other : enemy) {
        eng::Vector3 direction;
        float length = 0;
        if (m_collider->ColTestActorCollider(other->GetCollider(), direction, hitPosition, length)) return true;
    }
    return false;
}
