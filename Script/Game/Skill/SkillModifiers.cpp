/*
 * Implements the skills that alter bullet hits and incoming damage, either by rewriting the hit
 * value in the manager's chains or by firing patterns of their own. Row data gives the base
 * numbers, and several skills take a divisor, percentage or cool-down from the equipment's item
 * value. OnStart sets the counters and cool-downs that the hit and update methods then run down,
 * so it has to come first. Skills that fire a pattern pass themselves along with it, and their
 * private hit method sets the value of such a hit. The hit-chain methods here return false, so the
 * skills after them in the list still see the hit.
 */
#include "Script/Game/Skill/SkillModifiers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Bullet/Bullet.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Bullet/BulletManager.h"
#include "Script/Game/Hit/BulletHitInfo.h"
#include "Script/Game/Info/UnitInfo.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "Script/Info/AbilityInfo.h"
#include "framework/core/PoolManagers.h"
#include "platform/Engine.h"
#include "platform/Random.h"

// The quotient is cut toward zero, so a row value of 10 over a divisor of 4 counts 2.
int32_t SkillCountWithDivisor(int32_t value, int32_t divisor) {
    if (divisor == 0) return 0;
    // Widened: the one quotient past the 32-bit range (the lowest value over -1) is clamped.
    const int64_t count = static_cast<int64_t>(value) / divisor;
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

namespace {
// Without an item value the row's count is used undivided. An item whose value 1 is 0 passes that
// 0 on, and SkillCountWithDivisor turns it into a count of 0.
int32_t Divisor(const SkillItemValue* item) { return item ? item->m_nValue1 : 1; }
// Drops the fraction toward zero: 12.9 becomes 12 and -12.9 becomes -12. The value must fit a
// 64-bit integer for the cast to be defined.
float Truncated(double value) { return static_cast<float>(static_cast<int64_t>(value)); }
}  // namespace

// ---- armour piercing -------------------------------------------------------------------

void SkillArmorPiercing::OnStart() {
    Skill::OnStart();
    // Set before ReloadBullet, which divides by it.
    m_nCountPer = Divisor(GetSkillItemValue());
    ReloadBullet();
    if (m_data) m_BulletAttackInfo = LoadBulletPattern(m_data->m_strValue1);
}

// Reloading reuses the divisor stored at start. With a row value of 10 and a divisor of 2 the
// count is 5, so OnUpdateBulletCount returns true on the fifth main attack; a count of 0 makes it
// true on the first one after each reload.
void SkillArmorPiercing::ReloadBullet() {
    m_nBulletCount = SkillCountWithDivisor(m_data ? m_data->m_nValue1 : 0, m_nCountPer);
}

void SkillArmorPiercing::OnApplySkillPrivateToBullet(BulletHitInfo& hit) {
    hit.m_bApBullet = true;
    hit.m_bHUDShow = true;
    hit.m_bCritical = false;
    // Starts from the owner's base attack, so whatever hit value came in is replaced rather than
    // scaled.
    float value = m_UnitOwner ? m_UnitOwner->GetBaseAttackHitValue() : 0.0f;
    if (m_data && m_data->m_nValue2 > 0) {
        const AbilityInfo* ability = UnitHitTarget::Ability(m_UnitOwner);
        // An owner without ability info has a critical percentage of 0, which makes a critical hit
        // worth 0.
        const int32_t criticalPer = ability ? ability->CriticalDmgPer() : 0;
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
    // The count drops inside the condition, so a hit is only counted when the row exists. A count
    // of 3 lets two hits pass unchanged and multiplies the third, which then reloads the count.
    if (!m_data || --m_nBulletCount > 0) return false;
    m_nBulletCount = SkillCountWithDivisor(m_data->m_nValue1, m_nCountPer);
    // Multiplies the value as it stands at this point of the chain, so changes by skills earlier
    // in the list are included.
    hit.m_fHitValue = Truncated(m_data->m_dValue1 * hit.m_fHitValue);
    return false;
}

// ---- ricochet ----------------------------------------------------------------------------

bool SkillRicochet::OnApplySkillToBullet(BulletHitInfo& hit) {
    Bullet* bullet = hit.m_bullet;
    if (!m_data || !bullet || bullet->IsSubBullet()) return false;
    // A laser is handed the skill and leaves here, so none of the bounce counting or redirecting
    // below applies to it.
    if (bullet->GetBulletType() == BulletType::BT_BulletLaserPlayer) {
        bullet->OnSkillForHit(this);
        return false;
    }
    // The record belongs to the bullet, so each bullet counts its own bounces although they share
    // this one skill.
    SkillInfo* record = bullet->GetSkillInfo(GetSkillIndex());
    if (!record) return false;
    const int32_t bounces = record->m_nValue1;
    // The first hit keeps its value. Later ones start from the original value, so the factor does
    // not compound: with 100 and a factor of 0.5 each bounced hit deals 50, not 50 and then 25.
    if (bounces > 0) hit.m_fHitValue = Truncated(m_data->m_dValue1 * hit.m_fOrgHitValue);
    const Unit::UnitList* enemies = m_UnitOwner ? m_UnitOwner->GetEnemyUnit() : nullptr;
    // The count before this hit is compared: with a row value of 2 the first and second hits may
    // send the bullet on, the third may not.
    if (bounces < m_data->m_nValue1 && enemies && hit.m_unitHit) {
        // The hit list holds the unit just hit, so the search moves on.
        Unit* next = GlobalFunction::GetFindNearPointUnit(*enemies, bullet->GetBulletHeadPos(),
                                                          static_cast<float>(m_data->m_dValue2), &bullet->GetHitUnit());
        if (next) {
            eng::Vector3 direction = next->GetPosition() - hit.m_unitHit->GetPosition();
            const float length = direction.magnitude();
            // Two units at the same spot give no direction. The zero vector then skips the change
            // of move, but the bullet still stays alive.
            direction = length > 0.00001f ? direction / length : eng::Vector3::zero();
            if (direction.sqrMagnitude() >= 1e-10f) bullet->OnChangeMove(hit.m_unitHit->GetPosition(), direction);
            hit.m_bLive = true;
        }
    }
    // Counted even when no next enemy was found, so a further hit by this bullet is treated as a
    // bounced one.
    record->m_nValue1 = bounces + 1;
    return false;
}

// ---- homing missile ------------------------------------------------------------------------

SkillHomingMissile::SkillHomingMissile(Unit* owner, const qlData::rtDataSkill* data, BulletController* controller)
    : Skill(owner, data), m_BulletController(controller) {
    if (data) m_BulletAttackInfo = LoadBulletPattern(data->m_strValue1);
    // Room for every enemy the battle's list holds, and the volley's targets.
    if (const Unit::UnitList* enemies = owner ? owner->GetEnemyUnit() : nullptr)
        m_listKept.reserve(enemies->capacity());
    // Its levels fire at more targets: room for the most a volley takes.
    m_listTarget.reserve(static_cast<size_t>(kMostShots));
    // The missiles of the volleys a few seconds of homing keep in the air, made
    // when the skill is taken rather than at its first shots in the battle.
    ObjectPoolManager* pool = ObjectPoolManager::IsInited() ? ObjectPoolManager::Instance() : nullptr;
    // Three missiles every 2 seconds give 3 volleys in 6 seconds, so 9 patterns; a prefab the
    // pattern uses twice is then reserved 18 times.
    const size_t count = data ? MissilesInFlight(*data) : 0;
    if (!pool || !m_BulletAttackInfo || count == 0) return;
    std::map<std::string, int> uses;
    m_BulletAttackInfo->GetPreLoadingData(uses);
    for (const auto& [prefab, each] : uses) pool->Reserve(prefab, count * static_cast<size_t>(each));
}

size_t SkillHomingMissile::MissilesInFlight(const qlData::rtDataSkill& data) {
    if (data.m_nValue1 <= 0) return 0;
    constexpr double kHomingSeconds = 6, kMostVolleys = 8;
    // A cool-down of 0.5 would give 12 volleys and is held to 8, while one of 0 or less counts as
    // a single volley.
    const double volleys =
        data.m_dValue1 > 0 ? std::clamp(std::ceil(kHomingSeconds / data.m_dValue1), 1.0, kMostVolleys) : 1;
    return static_cast<size_t>(std::min<double>(data.m_nValue1, kMostShots) * volleys);
}

void SkillHomingMissile::OnStart() {
    Skill::OnStart();
    // The first volley waits a full cool-down after the start.
    m_dCoolTime = m_data ? m_data->m_dValue1 : 0;
}

bool SkillHomingMissile::OnUpdate() {
    if (!m_bActive || !m_data || !m_UnitOwner) return m_bActive;
    m_dCoolTime -= eng::Time().deltaTime;
    if (m_dCoolTime > 0) return m_bActive;
    // Adding keeps the overshoot: a timer at -0.02 with a cool-down of 1 restarts at 0.98, so
    // frame times do not slow the rate. The cool-down is spent even when there turns out to be
    // nobody to fire at.
    m_dCoolTime += m_data->m_dValue1;
    const Unit::UnitList* enemies = m_UnitOwner->GetEnemyUnit();
    if (!enemies || !m_BulletController) return m_bActive;
    if (m_listKept.capacity() < enemies->size()) m_listKept.reserve(enemies->capacity());
    const Unit::UnitList& targets = GlobalFunction::GetFindRandomUnitList(
        *enemies, m_UnitOwner, m_data->m_nValue1, std::numeric_limits<float>::max(), m_listKept, m_listTarget);
    // Also guards the remainder below against a division by zero.
    if (targets.empty()) return m_bActive;
    // The shots wrap round when there are fewer targets than missiles: 5 shots at 3 targets go to
    // 0, 1, 2, 0, 1.
    for (int32_t shot = 0; shot < m_data->m_nValue1; ++shot)
        m_BulletController->FireAttack(m_BulletAttackInfo.get(), targets[static_cast<size_t>(shot) % targets.size()],
                                       eng::Vector3::zero(), nullptr, eng::Vector3::zero(), 0, 0, this);
    return m_bActive;
}

void SkillHomingMissile::OnApplySkillPrivateToBullet(BulletHitInfo& hit) {
    if (!m_data) return;
    hit.m_fHitValue = Truncated(m_data->m_dValue2 * hit.m_fHitValue);
    // The member is reused from hit to hit, so it is initialised again before the buffs write into
    // it. Their attack percentage then applies to the already truncated value.
    m_AbilityInfo.Init();
    if (m_UnitOwner) m_UnitOwner->UpdateBuffSkillAbilityInfo(this, m_AbilityInfo);
    hit.m_fHitValue += static_cast<float>(hit.m_fHitValue * m_AbilityInfo.AtkPer() * AbilityInfo::kPerUnit);
}

// ---- special bullet ------------------------------------------------------------------------

SkillSpecialBullet::SkillSpecialBullet(Unit* owner, const qlData::rtDataSkill* data, BulletController* controller)
    : Skill(owner, data), m_BulletController(controller) {
    if (data) m_BulletAttackInfo = LoadBulletPattern(data->m_strValue1);
}

void SkillSpecialBullet::OnStart() {
    Skill::OnStart();
    if (const SkillItemValue* item = GetSkillItemValue()) m_dCoolTime = item->m_fValue1;
}

bool SkillSpecialBullet::OnUpdate() {
    // The cool-down comes from the equipment: without it the pattern would fire every frame.
    const SkillItemValue* item = GetSkillItemValue();
    if (!m_bActive || !item) return m_bActive;
    m_dCoolTime -= eng::Time().deltaTime;
    if (m_dCoolTime > 0) return m_bActive;
    // Set rather than added to, so unlike the homing missiles the overshoot of a frame is dropped
    // and each wait is a full cool-down.
    m_dCoolTime = item->m_fValue1;
    if (m_BulletController)
        m_BulletController->FireAttack(m_BulletAttackInfo.get(), nullptr, eng::Vector3::zero(), nullptr,
                                       eng::Vector3::zero(), 0, 0, this);
    return m_bActive;
}

// The item value scales the whole hit instead of adding a bonus, so an item value of 0 leaves a
// hit of 0.
void SkillSpecialBullet::OnApplySkillPrivateToBullet(BulletHitInfo& hit) {
    if (const SkillItemValue* item = GetSkillItemValue())
        hit.m_fHitValue =
            static_cast<float>(hit.m_fHitValue * static_cast<double>(item->m_nValue1) * AbilityInfo::kPerUnit);
}

// ---- monster rank -----------------------------------------------------------------------

bool SkillMonsterTypeAttack::OnApplySkillToBullet(BulletHitInfo& hit) {
    const SkillItemValue* item = GetSkillItemValue();
    if (!m_data || !item || !hit.m_unitHit) return false;
    // The rank decides, not the class: a boss-rank monster is always a boss unit.
    const UnitType kind = hit.m_unitHit->GetUnitType();
    if (kind != UnitType::UT_Monster && kind != UnitType::UT_Boss) return false;
    if (static_cast<int32_t>(hit.m_unitHit->GetMonsterType()) != m_data->m_nValue1) return false;
    // Only the bonus loses its fraction: a hit of 10.5 with a bonus of 2.7 becomes 12.5.
    hit.m_fHitValue += Truncated(hit.m_fHitValue * static_cast<double>(item->m_nValue1) * AbilityInfo::kPerUnit);
    return false;
}

float SkillMonsterTypeDamage::OnApplySkillToDamage(MonsterType attacker, float value) {
    const SkillItemValue* item = GetSkillItemValue();
    // Handing the value back unchanged lets the damage chain carry on with it.
    if (!m_data || !item || static_cast<int32_t>(attacker) != m_data->m_nValue1) return value;
    return static_cast<float>(value - value * static_cast<double>(item->m_nValue1) * AbilityInfo::kPerUnit);
}

// ---- splinter ------------------------------------------------------------------------------

void SkillSplinter::OnStart() {
    Skill::OnStart();
    // A pattern already loaded is kept when the skill is started again.
    if (m_data && !m_BulletAttackInfo) m_BulletAttackInfo = LoadBulletPattern(m_data->m_strValue1);
}

void SkillSplinter::OnUnitDead() {
    // Cleared first, so a death that leaves early reports no bursts.
    m_nLastBurstCount = 0;
    if (!m_data || !m_UnitOwner) return;
    if (m_UnitOwner->GetUnitType() != UnitType::UT_Monster || m_UnitOwner->GetMonsterType() != MonsterType::MT_Normal)
        return;
    // With a chance of 30 the draws 0 to 29 pass, which is 30 out of 100.
    if (!IsSplinter(m_data->m_dValue1, eng::Random().Range(0, 100))) return;
    // Both ends of the row's range are included.
    const int32_t low = m_data->m_nValue1;
    const int32_t high = m_data->m_nValue2;
    // The integer draw leaves out its upper end, hence the added 1: a row of 2 to 4 draws from
    // Range(2, 5). A high end not above the low one, or one where adding 1 would overflow, gives
    // the low end without a draw.
    m_nLastBurstCount = high > low && high < INT32_MAX ? eng::Random().Range(low, high + 1) : low;
    BulletManager* manager = BulletManager::Instance();
    if (!manager || !m_BulletAttackInfo) return;
    for (int32_t i = 0; i < m_nLastBurstCount; ++i) {
        BulletAttacker* attacker = manager->GetBulletAttacker();
        // Without a free attacker the remaining bursts are dropped; those already started go on.
        if (!attacker) break;
        // A pooled attacker may still hold an earlier owner's callbacks.
        attacker->SetEventUnit(nullptr, nullptr, nullptr);
        attacker->OnStart(m_UnitOwner, nullptr, m_BulletAttackInfo.get(), nullptr, eng::Vector3::zero(),
                          eng::Vector3::zero(), 0, 0, 0, false, nullptr);
        attacker->OnUpdate();
    }
}
