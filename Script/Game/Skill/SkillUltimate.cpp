/*
 * Runs the ultimate in two steps: OnFireUltimate loads the time and the gauge maximum, and
 * OnShotUltimate lets the time run. OnUpdate then drains the owner's gauge until StopUltiamte
 * clears both flags. The laser kind adds the bullet controller's start and stop to the same steps.
 */
#include "Script/Game/Skill/SkillUltimate.h"

#include <cmath>

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/PlayerBulletController.h"
#include "Script/Game/Hit/BulletHitInfo.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "Script/Info/AbilityInfo.h"
#include "platform/Engine.h"

SkillUltimate::SkillUltimate(Unit* owner, const qlData::rtDataSkill* data, BulletController* controller)
    : Skill(owner, data), m_BulletController(controller) {
    if (data) m_BulletAttackInfo = LoadBulletPattern(data->m_strValue1);
}

void SkillUltimate::OnStart() {
    Skill::OnStart();
    m_bActive = false;
}

void SkillUltimate::OnFireUltimate() {
    if (!m_UnitOwner) return;
    m_fMaxUltimate = m_UnitOwner->GetMaxUltimate();
    m_fUseTime = m_UnitOwner->GetUltimateTime();
    m_bActive = true;
}

void SkillUltimate::OnShotUltimate() { m_bFire = true; }

bool SkillUltimate::OnUpdate() {
    // Between the two steps the skill is active but not fired, so it reports active without using
    // up time.
    if (!m_bActive || !m_bFire || !m_UnitOwner) return m_bActive;
    m_fUseTime -= eng::Time().deltaTime;
    double fraction = 0;
    if (m_fUseTime <= 0) {
        StopUltiamte();
        m_fUseTime = 0;
    } else {
        const float total = m_UnitOwner->GetUltimateTime();
        // The gauge follows the share of time left: with 2 seconds in total, a maximum of 100 and
        // 1.5 seconds left, it is set to 75.
        fraction = total > 0 ? m_fUseTime / total : 0.0;
    }
    m_UnitOwner->SetUltimate(static_cast<float>(fraction * m_fMaxUltimate));
    return m_bActive;
}

void SkillUltimate::StopUltiamte() {
    m_bActive = false;
    m_bFire = false;
    UnitHitTarget::StopUltimateEffect(m_UnitOwner);
}

void SkillUltimate::OnApplySkillPrivateToBullet(BulletHitInfo& hit) {
    // A missing row or a factor of 0 counts as 1, so the hit keeps its value.
    const double factor = m_data && m_data->m_dValue1 != 0 ? m_data->m_dValue1 : 1.0;
    const double value = factor * hit.m_fHitValue;
    const AbilityInfo* ability = UnitHitTarget::Ability(m_UnitOwner);
    const int32_t bonus = ability ? ability->UltimateAtkPer() : 0;
    // The bonus is taken from the value after the factor, and the sum is cut towards zero: 15.9
    // with no bonus deals 15.
    hit.m_fHitValue = static_cast<float>(std::trunc(value + value * bonus * AbilityInfo::kPerUnit));
}

void SkillUltimate::OnGameZoneDone() {
    m_bActive = false;
    // A run that was armed but never shot ends here with its gauge untouched.
    if (!m_bFire) return;
    StopUltiamte();
    m_fUseTime = 0;
    if (m_UnitOwner) m_UnitOwner->SetUltimate(0);
}

bool SkillUltimate::OnColSkillTest(const std::vector<iColliderObject*>& colliders, float, eng::Vector3& hitPosition) {
    return m_bActive && m_BulletController && m_BulletController->OnColBulletTest(colliders, hitPosition);
}

bool SkillUltimate::SurelyMissesBound(const stColBound& bound) {
    // True exactly where OnColSkillTest could not hit for want of a run or a controller.
    return !m_bActive || !m_BulletController || m_BulletController->SurelyMissesBound(bound);
}

void SkillUltimateLaser::OnFireUltimate() {
    SkillUltimate::OnFireUltimate();
    // A player's laser shoots as soon as it is armed; another owner's waits for a separate
    // OnShotUltimate call.
    if (m_bActive && m_UnitOwner && m_UnitOwner->GetUnitType() == UnitType::UT_Player) OnShotUltimate();
}

void SkillUltimateLaser::OnShotUltimate() {
    SkillUltimate::OnShotUltimate();
    auto* gun = dynamic_cast<PlayerBulletController*>(m_BulletController);
    if (gun)
        gun->OnFireAttackUltimate(m_BulletAttackInfo.get(), m_UnitOwner ? m_UnitOwner->GetTransform() : nullptr, this);
}

void SkillUltimateLaser::StopUltiamte() {
    SkillUltimate::StopUltiamte();
    if (m_BulletController) m_BulletController->OnStopAttackUltimate();
}
