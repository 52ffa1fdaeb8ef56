#pragma once
// The 22 ability values of a unit, and the one way every stat computation
// combines them. Values named ...Per are percentages in units of 1/100,000
// (100,000 is 100 %); every conversion multiplies by 0.00001 in double
// precision, then goes to float for real targets and is truncated toward zero
// for integer targets.
//
// A plain value: no engine ties, no references, cheap to copy. The unit stat
// refresh builds one every frame for every unit.

#include <cstdint>

#include "Script/Data/CommDefine.h"

namespace qlData {
class rtDataUnit;
class rtDataBulletPlayer;
}  // namespace qlData
class ItemEquipInfo;

// One ability entry of a buff or an option: a type with an integer and a real value.
struct stAbilityInfo {
    tamrelData::CommDefine::AbilityType m_eAbilityType = tamrelData::CommDefine::AbilityType::AT_None;
    int32_t m_nValue = 0;
    double m_dValue = 0;
};

class AbilityInfo {
public:
    using AbilityType = tamrelData::CommDefine::AbilityType;

    // One percentage unit.
    static constexpr double kPerUnit = 0.00001;

    float Atk() const { return m_fAtk; }
    int32_t Hp() const { return m_nHp; }
    // Seconds between the unit's attacks.
    float AtkSpeed() const { return m_fAtkSpeed; }
    int32_t Ultimate() const { return m_nUltimate; }
    float UltimateTime() const { return m_fUltimateTime; }
    float AbsorbGetItemDist() const { return m_fAbsorbGetItemDist; }
    float CoolTimeDown() const { return m_fCoolTimeDown; }
    int32_t BulletSpeed() const { return m_nBulletSpeed; }
    int32_t AtkPer() const { return m_nAtkPer; }
    int32_t HpPer() const { return m_nHpPer; }
    int32_t AtkSpeedPer() const { return m_nAtkSpeedPer; }
    int32_t CriticalPer() const { return m_nCriticalPer; }
    // 150,000: a critical hit deals 1.5 times.
    int32_t CriticalDmgPer() const { return m_nCriticalDmgPer; }
    int32_t BulletSpeedPer() const { return m_nBulletSpeedPer; }
    int32_t EvadePer() const { return m_nEvadePer; }
    // Signed change applied to incoming hits.
    int32_t ReduceDmgPer() const { return m_nReduceDmgPer; }
    int32_t ExpPer() const { return m_nExpPer; }
    int32_t UltimateGainPer() const { return m_nUltimateGainPer; }
    int32_t UltimateUseTimePer() const { return m_nUltimateUseTimePer; }
    int32_t UltimateAtkPer() const { return m_nUltimateAtkPer; }
    int32_t MoveSpeedPer() const { return m_nMoveSpeedPer; }
    int32_t ActSpeedPer() const { return m_nActSpeedPer; }

    // Every value back to zero.
    void Init() { *this = AbilityInfo{}; }
    AbilityInfo Copy() const { return *this; }

    friend AbilityInfo operator+(const AbilityInfo& a, const AbilityInfo& b);
    friend AbilityInfo operator-(const AbilityInfo& a, const AbilityInfo& b);
    friend bool operator==(const AbilityInfo&, const AbilityInfo&) = default;

    // A unit template row: attack, hit points, attack interval and critical
    // damage are added; the pick-up distance is set to 1 (not added); a
    // player row adds its ultimate capacity and duration too. None: nothing.
    void AddAbilityInfo(const qlData::rtDataUnit* row);
    // The player bullet's cool time adds to the attack interval. None: nothing.
    void AddAbilityInfo(const qlData::rtDataBulletPlayer* row);
    // The item's equipment attack and hit points (by its level). None: nothing.
    void AddAbilityInfo(const ItemEquipInfo* item);
    // The integer value by its type, then the real value for the three real types.
    void AddAbilityInfo(const stAbilityInfo& entry);
    // An integer value by its type; the attack interval takes no integer value.
    void AddAbilityInfo(AbilityType type, int32_t value);
    // A real value; only the attack interval, the pick-up distance and the
    // cool-time reduction take one.
    void AddAbilityInfo(AbilityType type, float value);

    // Folds the hit-point, attack, attack-interval and ultimate-duration
    // percentages into their flat values, each from the values before the
    // call. The hit-point increase is truncated; the real ones stay fractional.
    // The percentages stay in the record.
    void ApplyPerAbilityValue();
    // Applies one percentage to its flat value now. Unlike ApplyPerAbilityValue
    // the attack increase is truncated to a whole number. 0, or a type other
    // than the four, changes nothing.
    void SetAbilityInfoPer(AbilityType type, int32_t per);

    // per x 0.00001 x org: the percentage of a base that every consumer uses.
    static double CalAbilityPer(double org, double per) { return per * kPerUnit * org; }

private:
    float m_fAtk = 0;
    int32_t m_nHp = 0;
    float m_fAtkSpeed = 0;
    int32_t m_nUltimate = 0;
    float m_fUltimateTime = 0;
    float m_fAbsorbGetItemDist = 0;
    float m_fCoolTimeDown = 0;
    int32_t m_nBulletSpeed = 0;
    int32_t m_nAtkPer = 0;
    int32_t m_nHpPer = 0;
    int32_t m_nAtkSpeedPer = 0;
    int32_t m_nCriticalPer = 0;
    int32_t m_nCriticalDmgPer = 0;
    int32_t m_nBulletSpeedPer = 0;
    int32_t m_nEvadePer = 0;
    int32_t m_nReduceDmgPer = 0;
    int32_t m_nExpPer = 0;
    int32_t m_nUltimateGainPer = 0;
    int32_t m_nUltimateUseTimePer = 0;
    int32_t m_nUltimateAtkPer = 0;
    int32_t m_nMoveSpeedPer = 0;
    int32_t m_nActSpeedPer = 0;
};
