#include "Script/Game/Bullet/BulletGuardianShield.h"

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Skill/SkillDrone.h"
#include "Script/Game/Skill/SkillManager.h"
#include "Script/Game/Unit/UnitRef.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Random.h"

BulletGuardianShield::BulletGuardianShield() {
    static const bool registered = [] {
        eng::AnimationMethods::Register<BulletGuardianShield>("OnDeadShield", &BulletGuardianShield::OnDeadShield);
        eng::AnimationMethods::Register<BulletGuardianShield>("OnHit", &BulletGuardianShield::OnHit);
        return true;
    }();
    (void)registered;
}

const std::string& BulletGuardianShield::DamageEffectName() {
    // Named once: a name this long built from the literal would allocate at every blocked bullet.
    static const std::string name = kDamageEffect;
    return name;
}

BulletGuardianShield::~BulletGuardianShield() { SkillManager::NoteBlockChange(); }

void BulletGuardianShield::Awake() {
    iObject::Awake();
    // Named when the shield is made, not at its first block in the battle.
    DamageEffectName();
    if (!m_collider) m_collider = GetComponent<iColliderCapsuleObject>();
    if (!m_ani) m_ani = GetComponent<eng::Animator>();
}

void BulletGuardianShield::SetInfo(const Unit* drone, const Unit* craft, std::function<void()> onDeadShield,
                                   SkillGuardianDrone* skill, double ownerMaxHp) {
    m_OnDeadShield = std::move(onDeadShield);
    m_SkillGuardianDrone = skill;
    const qlData::rtDataSkill* row = skill ? skill->GetDataSkill() : nullptr;
    m_vPos = drone ? drone->GetPosition() : eng::Vector3::zero();
    // Straight down as the craft sees it, spread a little about the screen normal.
    eng::Quaternion turn;
    if (craft) turn = craft->transform()->rotation();
    const float spread = eng::Random().Range(-5.0f, 5.0f);
    m_vMoveDir = (eng::Quaternion::AngleAxis(spread, {0, 0, 1}) * (turn * eng::Vector3{0, -1, 0})).normalized();
    const double level = skill ? skill->GetSkillLevel() : 0;
    m_fHP = row ? static_cast<float>(row->m_dValue1 * ownerMaxHp + level * 0.5) : 0.0f;
    m_fLifeTime = row ? static_cast<float>(row->m_dValue3) : 0.0f;
    m_bMoveDone = false;
    m_bPause = false;
    m_bClosing = false;
    SkillManager::NoteBlockChange();
    UpdateTransform();
    if (m_ani) m_ani->SetInteger("Change", 100);
}

void BulletGuardianShield::Update() {
    if (m_bMoveDone || m_bPause) return;
    const qlData::rtDataSkill* row = m_SkillGuardianDrone ? m_SkillGuardianDrone->GetDataSkill() : nullptr;
    const float dt = eng::Time().deltaTime;
    if (row) m_vPos += m_vMoveDir * static_cast<float>(row->m_dValue2) * dt;
    m_fLifeTime -= dt;
    if (m_fLifeTime <= 0) DeadShield();
    UpdateTransform();
}

void BulletGuardianShield::UpdateTransform() {
    iObject::SetPosition(m_vPos);
    if (m_collider) m_collider->OnUpdate();
}

bool BulletGuardianShield::OnColSkillTest(const std::vector<iColliderObject*>& enemy, float value,
                                          eng::Vector3& hitPosition) {
    if (m_fHP <= 0 || !m_collider) return false;
    // Every enemy bullet asks: the bounding spheres rule out the far ones
    // before the exact test, leaving the miss that test would have left.
    iCollider* shape = m_collider->GetCollider();
    if (shape) TakeBound();
    const stColBound& bound = m_bound;
    for (iColliderObject* other : enemy) {
        const iCollider* theirs = other->GetCollider();
        if (shape && theirs && !bound.MayTouch(theirs->GetBound())) {
            shape->m_bCol = false;
            continue;
        }
        eng::Vector3 direction;
        float length = 0;
        if (!m_collider->ColTestActorCollider(theirs, direction, hitPosition, length)) continue;
        EffectPoolManager::AddEffectParticle(DamageEffectName(), hitPosition, eng::Quaternion(), "");
        if (m_ani) m_ani->SetTrigger("Hit");
        // The hit clip cuts a running closing clip short: the closing starts again after it.
        m_bClosing = false;
        m_fHP -= value;
        SkillManager::NoteBlockChange();
        if (m_fHP <= 0) DeadShield();
        return true;
    }
    return false;
}

const stColBound* BulletGuardianShield::TakeBound() {
    iCollider* shape = m_collider ? m_collider->GetCollider() : nullptr;
    if (m_fHP <= 0 || !shape) return nullptr;
    // Tracked, the shape counts its changes; the bounds are taken again after any counted change.
    shape->m_bTracked = true;
    if (!m_bBoundTaken || m_nBoundChanges != iCollider::TrackedChanges()) {
        m_bound = shape->GetBound();
        m_nBoundChanges = iCollider::TrackedChanges();
        m_bBoundTaken = true;
    }
    return &m_bound;
}

void BulletGuardianShield::DeadShield() {
    // Once per launch, and again after a hit cut it short: a trigger re-enters
    // its state, so firing it every frame of an expired life would restart the
    // closing clip and never finish it.
    if (m_bClosing) return;
    m_bClosing = true;
    if (m_ani) m_ani->SetTrigger("Close");
}

void BulletGuardianShield::OnDeadShield() {
    if (m_OnDeadShield) m_OnDeadShield();
}

void BulletGuardianShield::OnHit() {
    const qlData::rtDataSkill* row = m_SkillGuardianDrone ? m_SkillGuardianDrone->GetDataSkill() : nullptr;
    if (!m_ani || !row || row->m_dValue1 == 0) return;
    m_ani->SetInteger("Change", static_cast<int>(m_fHP / row->m_dValue1 * 100));
}
