/*
 * Shoots at a random enemy in two steps. UpdateSkill picks the target when the cool-down is over
 * and plays the "Shot" clip; OnShot, the clip's event, fires at it. m_UnitTarget carries the
 * choice from one to the other.
 */
#include "Script/Game/Unit/UnitDroneHunter.h"

#include <limits>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Resource/GameResourceManager.h"
#include "platform/Animation.h"

UnitDroneTargetShooter::UnitDroneTargetShooter() {
    static const bool registered = [] {
        eng::AnimationMethods::Register<UnitDroneTargetShooter>("OnShot", &UnitDroneTargetShooter::OnShot);
        return true;
    }();
    (void)registered;
}

void UnitDroneTargetShooter::InitInfo(Unit* owner, Skill* skill, BulletController* controller) {
    m_BulletController = controller;
    // A pooled drone must not keep the target of its last use.
    m_UnitTarget = nullptr;
    const qlData::rtDataSkill* row = skill ? skill->GetDataSkill() : nullptr;
    GameResourceManager* resources = GameResourceManager::Instance();
    m_BulletAttackInfo = row && resources ? resources->GetBulletAttackInfo(row->m_strValue2) : nullptr;
    m_fCoolTime = row ? static_cast<float>(row->m_dValue1) : 0.0f;
    UnitDrone::InitInfo(owner, skill, m_tranParent);
}

void UnitDroneTargetShooter::UpdateSkill() {
    m_fCoolTime -= DeltaTime();
    if (m_fCoolTime > 0) return;
    const UnitList* enemies = m_UnitOwner ? m_UnitOwner->GetEnemyUnit() : nullptr;
    Unit* target = enemies
                       ? GlobalFunction::GetFindRandomUnit(*enemies, m_UnitOwner, 1, std::numeric_limits<float>::max())
                       : nullptr;
    m_UnitTarget = target;
    if (!target) {
        // Added to the overshoot: from -0.1 the next look comes after 0.9 seconds.
        m_fCoolTime += kRetryTime;
        return;
    }
    OnAnimatorPlay("Shot");
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    m_fCoolTime += row ? static_cast<float>(row->m_dValue1) : 0.0f;
}

void UnitDroneTargetShooter::OnShot() {
    Unit* target = m_UnitTarget.Get();
    // The target may have died since it was chosen. The shot is then dropped, and as the cool-down
    // already runs there is no second try before the next one.
    if (!target || target->IsDead() || !m_BulletController) return;
    m_BulletController->OnFireAttack(m_BulletAttackInfo.get(), target, eng::Vector3::zero(), transform(), m_Skill);
}
