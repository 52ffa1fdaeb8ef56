#include "Script/Game/Skill/SkillModifiers.h"

#include <cstdint>

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Hit/BulletHitInfo.h"
#include "Script/Game/Info/AbilityInfo.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Unit/UnitActor.h"
#include "platform/Random.h"

int32_t SkillCountWithDivisor(int32_t value, int32_t divisor) {
    if (divisor == 0) return 0;
    // Widened: the one quotient past the 32-bit range (the lowest value over -1) is clamped.
    const int64_t count = static_cast<int64_t>(value) / divisor;
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

namespace {
int32_t Divisor(const SkillItemValue* item) { return item ? item->m_nValue1 : 1; }
}  // namespace

// ---- armour piercing -------------------------------------------------------------------

void SkillArmorPiercing::OnStart() {
    Skill::OnStart();
    m_nCountPer = Divisor(GetSkillItemValue());
    ReloadBullet();
    if (m_data) m_BulletAttackInfo = LoadBulletPattern(m_data->m_strValue1);
}

void SkillArmorPiercing::ReloadBullet() {
    m_nBulletCount = SkillCountWithDivisor(m_data ? m_data->m_nValue1 : 0, m_nCountPer);
}

void SkillArmorPiercing::OnApplySkillPrivateToBullet(BulletHitInfo& hit) {
    hit.m_bApBullet = true;
    hit.m_bHUDShow = true;
    hit.m_bCritical = false;
    float value = m_UnitOwner ? m_UnitOwner->GetBaseAttackHitValue() : 0.0f;
    if (m_data && m_data->m_nValue2 > 0) {
        const auto* actor = dynamic_cast<const UnitActor*>(m_UnitOwner);
        const int32_t criticalPer =
            actor && actor->GetUnitInfo() ? actor->GetUnitInfo()->GetAbilityInfo().CriticalDmgPer() : 0;
        value = static_cast<float>(value * criticalPer * AbilityInfo::kPerUnit);
        hit.m_bCritical = true;
    }
    hit.m_fHitValue = static_cast<float>((m_data ? m_data->m_dValue1 : 0.0) * value);
}

// ---- death shot --------------------------------------------------------------------------

void SkillDeathShot::OnStart() {
    Skill::OnStart();
    m_nCountPer = Divisor(GetSkillItemValue());
    m_nBulletCount = SkillCountWithDivisor(m_data ? m_data->m_nValue1 : 0, m_nCountPer);
}

bool SkillDeathShot::OnApplySkillToBullet(BulletHitInfo& hit) {
    if (!m_data || --m_nBulletCount > 0) return false;
    m_nBulletCount = SkillCountWithDivisor(m_data->m_nValue1, m_nCountPer);
    hit.m_fHitValue = static_cast<float>(static_cast<int64_t>(m_data->m_dValue1 * hit.m_fHitValue));
    return false;
}

// ---- monster rank -----------------------------------------------------------------------

bool SkillMonsterTypeAttack::OnApplySkillToBullet(BulletHitInfo& hit) {
    const SkillItemValue* item = GetSkillItemValue();
    if (!m_data || !item || !hit.m_unitHit) return false;
    if (hit.m_unitHit->GetUnitType() != UnitType::UT_Monster) return false;
    if (static_cast<int32_t>(hit.m_unitHit->GetMonsterType()) != m_data->m_nValue1) return false;
    hit.m_fHitValue += static_cast<float>(
        static_cast<int64_t>(hit.m_fHitValue * static_cast<double>(item->m_nValue1) * AbilityInfo::kPerUnit));
    return false;
}

float SkillMonsterTypeDamage::OnApplySkillToDamage(MonsterType attacker, float value) {
    const SkillItemValue* item = GetSkillItemValue();
    if (!m_data || !item || static_cast<int32_t>(attacker) != m_data->m_nValue1) return value;
    return static_cast<float>(value - value * static_cast<double>(item->m_nValue1) * AbilityInfo::kPerUnit);
}

// ---- splinter ------------------------------------------------------------------------------

void SkillSplinter::OnStart() {
    Skill::OnStart();
    if (m_data && !m_BulletAttackInfo) m_BulletAttackInfo = LoadBulletPattern(m_data->m_strValue1);
}

void SkillSplinter::OnUnitDead() {
    m_nLastBurstCount = 0;
    if (!m_data || !m_UnitOwner) return;
    if (m_UnitOwner->GetUnitType() != UnitType::UT_Monster || m_UnitOwner->GetMonsterType() != MonsterType::MT_Normal)
        return;
    if (!IsSplinter(m_data->m_dValue1, eng::Random().Range(0, 100))) return;
    // Both ends of the row's range are included.
    const int32_t low = m_data->m_nValue1;
    const int32_t high = m_data->m_nValue2;
    m_nLastBurstCount = high > low && high < INT32_MAX ? eng::Random().Range(low, high + 1) : low;
}
