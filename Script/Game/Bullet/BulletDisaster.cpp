/*
 * Runs a timed area attack. OnFire loads the timers from the skill row and starts the move; each
 * active Update then spins the area, gathers the enemies in reach and passes them to the periodic
 * hits until the attack time is spent.
 */
#include "Script/Game/Bullet/BulletDisaster.h"

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "framework/core/iColliderObject.h"
#include "platform/Engine.h"

void BulletDisaster::Awake() {
    iTweenObject::Awake();
    if (!m_collider) m_collider = GetComponent<iColliderSphereObject>();
}

void BulletDisaster::SetEvent(HitPeriodic::HitEvent hit) { m_HitPeriodic.SetEvent(std::move(hit)); }

void BulletDisaster::OnFire(Unit* owner, const qlData::rtDataSkill* row, const eng::Vector3& targetPos) {
    sceneObject()->SetActive(true);
    m_UnitOwner = owner;
    m_dataSkill = row;
    m_bActive = true;
    m_fAttackTime = row ? static_cast<float>(row->m_dValue2) : 0.0f;
    // Without an owner the move starts at its own goal, so the area appears in place.
    const eng::Vector3 start = owner ? owner->GetPosition() : targetPos;
    iObject::SetPosition(start);
    OnMove(start, targetPos, kFlightTime, EaseType::easeOutQuad);
    m_HitPeriodic.SetInfo(row ? static_cast<float>(row->m_dValue3) : 0.0f);
}

void BulletDisaster::Update() {
    if (!m_bActive) return;
    const float dt = eng::Time().deltaTime;
    transform()->Rotate({0, 0, kSpinDegreesPerSecond * dt});
    if (m_collider) m_collider->OnUpdate();
    // The list is rebuilt each frame, so an enemy that left the radius is no longer passed on.
    m_listHitUnit.clear();
    if (const Unit::UnitList* enemies = m_UnitOwner ? m_UnitOwner->GetEnemyUnit() : nullptr) {
        const float radius = m_collider ? m_collider->GetRadius() : 0.0f;
        GlobalFunction::GetFindNearPointUnits(*enemies, m_listHitUnit, GetPosition(), radius);
    }
    m_HitPeriodic.OnUpdatePeriodicHitUser(m_listHitUnit);
    m_HitPeriodic.OnUpdate(dt);
    // Time is taken off after the hits, so the frame that ends the attack still counts for them.
    m_fAttackTime -= dt;
    if (m_fAttackTime > 0) return;
    m_bActive = false;
    m_HitPeriodic.End();
    sceneObject()->SetActive(false);
}
