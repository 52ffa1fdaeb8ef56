/*
 * Gathers a unit's ability values from template rows, equipment and buff entries into one plain
 * record, then folds percentages into the flat values. The AddAbilityInfo overloads only
 * accumulate, keeping flat and percentage values in separate fields. ApplyPerAbilityValue then
 * raises the bases by the percentages summed so far, so every source has to be added before it
 * runs. SetAbilityInfoPer bypasses the stored percentages and changes a flat value at once.
 * Integer sums go through the wrapping helpers and truncated products through TruncToInt, so
 * neither overflows in an undefined way.
 */
#include "Script/Info/AbilityInfo.h"

#include <cmath>
#include <limits>

#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Info/ItemEquipInfo.h"

namespace {

using AbilityType = tamrelData::CommDefine::AbilityType;

// Integer stats add the way the values travel (32-bit, wrapping), never
// through signed overflow.
int32_t WrapAdd(int32_t a, int32_t b) {
    // Unsigned addition is defined to wrap: 2,147,483,647 + 1 gives -2,147,483,648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Truncation toward zero; a product beyond the 32-bit range (only reachable
// with corrupt data) saturates instead of being undefined.
int32_t TruncToInt(double value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it, so it
    // is caught first.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

// The fields in declaration order, for the per-value operators.
#define ABILITY_REAL_FIELDS(X) X(m_fAtk) X(m_fAtkSpeed) X(m_fUltimateTime) X(m_fAbsorbGetItemDist) X(m_fCoolTimeDown)
// clang-format off
#define ABILITY_INT_FIELDS(X) \
    X(m_nHp) X(m_nUltimate) X(m_nBulletSpeed) X(m_nAtkPer) X(m_nHpPer) X(m_nAtkSpeedPer) X(m_nCriticalPer) \
    X(m_nCriticalDmgPer) X(m_nBulletSpeedPer) X(m_nEvadePer) X(m_nReduceDmgPer) X(m_nExpPer) \
    X(m_nUltimateGainPer) X(m_nUltimateUseTimePer) X(m_nUltimateAtkPer) X(m_nMoveSpeedPer) X(m_nActSpeedPer)
// clang-format on

AbilityInfo operator+(const AbilityInfo& a, const AbilityInfo& b) {
    // The result takes values only through the two field lists, so a new member has to be entered
    // there too or it stays 0 in every sum and difference.
    AbilityInfo r;
#define ADD_REAL(f) r.f = a.f + b.f;
#define ADD_INT(f) r.f = WrapAdd(a.f, b.f);
    ABILITY_REAL_FIELDS(ADD_REAL)
    ABILITY_INT_FIELDS(ADD_INT)
#undef ADD_REAL
#undef ADD_INT
    return r;
}

// Takes back what operator+ added. Integers return exactly, even after a wrap; real values can
// keep a rounding difference.
AbilityInfo operator-(const AbilityInfo& a, const AbilityInfo& b) {
    AbilityInfo r;
#define SUB_REAL(f) r.f = a.f - b.f;
#define SUB_INT(f) r.f = WrapSub(a.f, b.f);
    ABILITY_REAL_FIELDS(SUB_REAL)
    ABILITY_INT_FIELDS(SUB_INT)
#undef SUB_REAL
#undef SUB_INT
    return r;
}

#undef ABILITY_REAL_FIELDS
#undef ABILITY_INT_FIELDS

// Add the unit row before any pick-up distance bonus: the distance is assigned here, so a bonus
// added earlier is lost, while one added later counts on top of the 1.
void AbilityInfo::AddAbilityInfo(const qlData::rtDataUnit* row) {
    if (!row) return;
    m_fAtk += static_cast<float>(row->m_nAtk);
    m_nHp = WrapAdd(m_nHp, row->m_nHP);
    m_fAtkSpeed += row->m_fAtkSpeed;
    m_nCriticalDmgPer = WrapAdd(m_nCriticalDmgPer, row->m_nCriticalDmgPer);
    // Every unit pulls items in from the same distance; adding two rows must not double it.
    m_fAbsorbGetItemDist = 1.0f;
    // The cast yields null for a row that is not a player's, and the ultimate values then stay as
    // they were.
    if (const auto* player = dynamic_cast<const qlData::rtDataUnitPlayer*>(row)) {
        m_nUltimate = WrapAdd(m_nUltimate, player->m_nUltimate);
        m_fUltimateTime += player->m_fUltimateTime;
    }
}

void AbilityInfo::AddAbilityInfo(const qlData::rtDataBulletPlayer* row) {
    if (!row) return;
    // Both are times, so they add up: an interval of 0.5 with a cool time of 0.25 gives 0.75, a
    // slower attack.
    m_fAtkSpeed += row->m_fCoolTime;
}

void AbilityInfo::AddAbilityInfo(const ItemEquipInfo* item) {
    if (!item) return;
    m_fAtk += static_cast<float>(item->GetEquipAttackValue());
    m_nHp = WrapAdd(m_nHp, item->GetEquipHpValue());
}

// Pick-up distance and cool-time reduction take both numbers of the entry: an integer 2 with a
// real 0.5 adds 2.5. The attack interval takes the real one alone, as the integer overload skips
// it. For other types the real value is ignored.
void AbilityInfo::AddAbilityInfo(const stAbilityInfo& entry) {
    AddAbilityInfo(entry.m_eAbilityType, entry.m_nValue);
    switch (entry.m_eAbilityType) {
        case AbilityType::AT_AtkSpeed:
        case AbilityType::AT_AbsorbGetItemDist:
        case AbilityType::AT_CoolTimeDown:
            // The cast to float selects the real overload; a plain double would be ambiguous
            // between the integer and the float one.
            AddAbilityInfo(entry.m_eAbilityType, static_cast<float>(entry.m_dValue));
            break;
        default: break;
    }
}

// A percentage type only raises its own sum here; the flat value it belongs to changes later, in
// ApplyPerAbilityValue. Integers added to float fields are exact up to 16,777,216 and may be
// rounded beyond that.
void AbilityInfo::AddAbilityInfo(AbilityType type, int32_t value) {
    switch (type) {
        case AbilityType::AT_Attack: m_fAtk += static_cast<float>(value); break;
        case AbilityType::AT_Hp: m_nHp = WrapAdd(m_nHp, value); break;
        case AbilityType::AT_Ultimate: m_nUltimate = WrapAdd(m_nUltimate, value); break;
        case AbilityType::AT_UltimateUseTime: m_fUltimateTime += static_cast<float>(value); break;
        case AbilityType::AT_AbsorbGetItemDist: m_fAbsorbGetItemDist += static_cast<float>(value); break;
        case AbilityType::AT_CoolTimeDown: m_fCoolTimeDown += static_cast<float>(value); break;
        case AbilityType::AT_BulletSpeed: m_nBulletSpeed = WrapAdd(m_nBulletSpeed, value); break;
        case AbilityType::AT_AtkPer: m_nAtkPer = WrapAdd(m_nAtkPer, value); break;
        case AbilityType::AT_HpPer: m_nHpPer = WrapAdd(m_nHpPer, value); break;
        case AbilityType::AT_AtkSpeedPer: m_nAtkSpeedPer = WrapAdd(m_nAtkSpeedPer, value); break;
        case AbilityType::AT_CriticalPer: m_nCriticalPer = WrapAdd(m_nCriticalPer, value); break;
        case AbilityType::AT_CriticalDmbPer: m_nCriticalDmgPer = WrapAdd(m_nCriticalDmgPer, value); break;
        case AbilityType::AT_BulletSpeedPer: m_nBulletSpeedPer = WrapAdd(m_nBulletSpeedPer, value); break;
        case AbilityType::AT_EvadePer: m_nEvadePer = WrapAdd(m_nEvadePer, value); break;
        case AbilityType::AT_ReduceDmgPer: m_nReduceDmgPer = WrapAdd(m_nReduceDmgPer, value); break;
        case AbilityType::AT_EXPPer: m_nExpPer = WrapAdd(m_nExpPer, value); break;
        case AbilityType::AT_UltimateGainPer: m_nUltimateGainPer = WrapAdd(m_nUltimateGainPer, value); break;
        case AbilityType::AT_UltimateUseTimePer: m_nUltimateUseTimePer = WrapAdd(m_nUltimateUseTimePer, value); break;
        case AbilityType::AT_UltimateAtkPer: m_nUltimateAtkPer = WrapAdd(m_nUltimateAtkPer, value); break;
        case AbilityType::AT_MoveSpeedPer: m_nMoveSpeedPer = WrapAdd(m_nMoveSpeedPer, value); break;
        case AbilityType::AT_ActSpeedPer: m_nActSpeedPer = WrapAdd(m_nActSpeedPer, value); break;
        default: break;  // AT_None, AT_AtkSpeed (real only), 9 and anything outside the table
    }
}

void AbilityInfo::AddAbilityInfo(AbilityType type, float value) {
    switch (type) {
        case AbilityType::AT_AtkSpeed: m_fAtkSpeed += value; break;
        case AbilityType::AT_AbsorbGetItemDist: m_fAbsorbGetItemDist += value; break;
        case AbilityType::AT_CoolTimeDown: m_fCoolTimeDown += value; break;
        default: break;
    }
}

// Call it once per built record: the percentages are not cleared, so a second call would apply
// them again to the raised values.
void AbilityInfo::ApplyPerAbilityValue() {
    // Each product reads the value before this call; the sums are float sums.
    const double hp = m_nHp;
    // With 1,005 hit points and 15,000 (15 %), the product 150.75 is cut to 150 and the result is
    // 1,155. With -15,000 it is cut to -150, giving 855.
    m_nHp = WrapAdd(m_nHp, TruncToInt(m_nHpPer * kPerUnit * hp));
    m_fAtk = m_fAtk + static_cast<float>(m_nAtkPer * kPerUnit * m_fAtk);
    // The value is an interval, so a negative percentage speeds the unit up: 2.0 with -20,000
    // becomes about 1.6.
    m_fAtkSpeed = m_fAtkSpeed + static_cast<float>(m_nAtkSpeedPer * kPerUnit * m_fAtkSpeed);
    m_fUltimateTime = m_fUltimateTime + static_cast<float>(m_nUltimateUseTimePer * kPerUnit * m_fUltimateTime);
}

// Successive calls compound, since each reads the value the last one left: 1,000 hit points raised
// twice by 10,000 (10 %) become 1,100 and then 1,210, where one summed 20 % would give 1,200.
void AbilityInfo::SetAbilityInfoPer(AbilityType type, int32_t per) {
    if (per == 0) return;
    switch (type) {
        // An attack of 105 with 15,000 gains 15 here and becomes 120; ApplyPerAbilityValue would
        // make it 120.75.
        case AbilityType::AT_AtkPer: m_fAtk += static_cast<float>(TruncToInt(per * kPerUnit * m_fAtk)); break;
        case AbilityType::AT_HpPer: m_nHp = WrapAdd(m_nHp, TruncToInt(per * kPerUnit * m_nHp)); break;
        case AbilityType::AT_AtkSpeedPer: m_fAtkSpeed += static_cast<float>(per * kPerUnit * m_fAtkSpeed); break;
        case AbilityType::AT_UltimateUseTimePer:
            m_fUltimateTime += static_cast<float>(per * kPerUnit * m_fUltimateTime);
            break;
        default: break;
    }
}
