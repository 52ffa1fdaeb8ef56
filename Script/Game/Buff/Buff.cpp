/*
 * Runs the effects a buff has on its carrier. Init copies the row, the attacker and an optional
 * item value into the object, and subclasses then add their own record or timers. From there a
 * buff acts in two ways: OnUpdate counts time down and deals damage or heals, while the
 * UpdateBuff...Info methods add to a stat sum when the unit builds one. A buff never leaves the
 * manager's list itself: it clears m_bActive and the manager moves it out. Objects are reused, so
 * an Init must set again whatever an earlier run left behind.
 */
#include "Script/Game/Buff/Buff.h"

#include <algorithm>
#include <cmath>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/rtDataBuff.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "Script/Info/AbilityInfo.h"
#include "framework/core/PoolManagers.h"

using tamrelData::CommDefine::AbilityType;
using tamrelData::CommDefine::SkillType;

namespace {

void PlaceEffect(const std::string& name, const eng::Vector3& position) {
    if (!name.empty()) EffectPoolManager::AddEffectParticle(name, position, eng::Quaternion::identity(), "");
}

}  // namespace

// ---- base ---------------------------------------------------------------------------------

void Buff::Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) {
    m_UnitOwner = carrier;
    m_data = row;
    // The attacker's type and monster type are copied beside the reference, because UnitRef::Get
    // can later give null while hits still need both.
    m_UnitAttacker = UnitRef(attacker);
    m_eAttackerType = attacker ? attacker->GetUnitType() : UnitType::UT_None;
    m_eAttackerMonType = attacker ? attacker->GetMonsterType() : MonsterType::MT_None;
    if (itemValue)
        m_ItemValue = *itemValue;
    else
        m_ItemValue.reset();
    m_fBuffTime = row->m_fBuffTime;
    // Buffs on a unit that is playing count down from the moment they are put on.
    m_bZoneStart = UnitHitTarget::IsPlaying(carrier);
    // An object that ended or vanished is inactive, so its effect starts here. CreateBuffEffect is
    // virtual and reads m_data and m_UnitOwner, so both must be set before this call.
    if (!m_bActive) {
        CreateBuffEffect();
        m_bActive = true;
    }
}

void Buff::OnUpdate(float deltaTime) {
    // A row time of 0 never runs out.
    if (m_fBuffTime == 0 || !m_bZoneStart) return;
    m_fBuffTime -= deltaTime;
    // The buff is just marked here. The manager sees the cleared flag after this call and then
    // runs OnEnd, so subclass code that follows Buff::OnUpdate still runs in the last frame.
    if (m_fBuffTime <= 0) {
        m_fBuffTime = 0;
        m_bActive = false;
    }
}

void Buff::CreateBuffEffect() {
    if (!m_data || m_data->m_strEffect.empty() || !m_UnitOwner) return;
    // An effect still held is returned first, since the assignment below would lose the handle to
    // it.
    if (ManagedParticleRes* running = m_effect.Get()) running->Inactivate();
    m_effect = EffectPoolManager::AddEffectParticle(m_data->m_strEffect, m_UnitOwner->GetTransform(), "");
}

void Buff::DeleteBuffEffect() {
    if (ManagedParticleRes* effect = m_effect.Get()) effect->Stop(false);
    // The handle is emptied as well as stopped, because BuffRage reads an empty m_effect as leave
    // to start the effect again.
    m_effect.Reset();
}

void Buff::OnUnitVanish() {
    m_bActive = false;
    if (ManagedParticleRes* effect = m_effect.Get()) effect->Inactivate();
    m_effect.Reset();
}

void Buff::OnEnd() {
    m_bActive = false;
    DeleteBuffEffect();
}

// Restarts the row time alone. Tick, stun and heal timers of the subclasses run on unchanged.
void Buff::ResetBuffTime() { m_fBuffTime = m_data ? m_data->m_fBuffTime : 0.0f; }
int32_t Buff::GetBuffIndex() const { return m_data ? m_data->Index : 0; }
float Buff::GetBuffMaxTime() const { return m_data ? m_data->m_fBuffTime : 0.0f; }
const std::string& Buff::GetBuffIconName() const {
    // The method returns a reference, so the empty name has to outlive the call.
    static const std::string none;
    return m_data ? m_data->m_strIconName : none;
}

// ---- stat change ----------------------------------------------------------------------------

void BuffAbility::FillRecord() {
    m_AbilityInfo.m_eAbilityType = m_data->m_eAbilityType;
    // The item value adds to the integer part alone: a row value of 5000 with an item value of
    // 1000 records 6000, while m_dValue is the row's own.
    m_AbilityInfo.m_nValue = m_data->m_nValue1 + (m_ItemValue ? m_ItemValue->m_nValue1 : 0);
    m_AbilityInfo.m_dValue = m_data->m_dValue1;
}

void BuffAbility::Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) {
    Buff::Init(carrier, row, attacker, itemValue);
    // The manager lists the buff before calling Init, so the record must be filled before the
    // carrier is told to update its abilities.
    FillRecord();
    double heal = 0;
    // Percent values count in steps of 1e-5, so 100000 is the whole: 1000 maximum hit points and a
    // value of 20000 heal 200. The amount is taken from the maximum as it stands before the
    // ability update and given after it.
    if (m_AbilityInfo.m_eAbilityType == AbilityType::AT_HpPer)
        heal = carrier->GetMaxHp() * m_AbilityInfo.m_nValue * 1e-5;
    else if (m_AbilityInfo.m_eAbilityType == AbilityType::AT_Hp)
        heal = m_AbilityInfo.m_nValue;
    carrier->OnUpdateAbilityInfo();
    if (heal > 0) carrier->OnHeal(static_cast<float>(heal));
}

void BuffAbility::UpdateBuffAbilityInfo(AbilityInfo& info) { info.AddAbilityInfo(m_AbilityInfo); }

void BuffAbility::OnUpgrade(const qlData::rtDataBuff* row) {
    const AbilityType type = m_AbilityInfo.m_eAbilityType;
    // The old hit-point value is read before FillRecord overwrites it, so that the upgrade heals
    // the difference and not the full new value. The remaining buff time is not touched.
    const int32_t old = (type == AbilityType::AT_HpPer || type == AbilityType::AT_Hp) ? m_AbilityInfo.m_nValue : 0;
    m_data = row;
    FillRecord();
    m_UnitOwner->OnUpdateAbilityInfo();
    const int32_t delta = m_AbilityInfo.m_nValue - old;
    if (m_AbilityInfo.m_eAbilityType == AbilityType::AT_HpPer) {
        const AbilityInfo* ability = UnitHitTarget::BaseAbility(m_UnitOwner);
        const double base = ability ? ability->Hp() : 0.0;
        // The share is taken from the base ability's hit points, not from GetMaxHp, and cut to a
        // whole number: base 1050 with a value going from 5000 to 6000 gives 10.5, so 10 is
        // healed. A lower new value heals nothing.
        const double heal = std::trunc(base * delta * 1e-5);
        if (heal > 0) m_UnitOwner->OnHeal(static_cast<float>(heal));
    } else if (m_AbilityInfo.m_eAbilityType == AbilityType::AT_Hp && delta > 0) {
        m_UnitOwner->OnHeal(static_cast<float>(delta));
    }
}

void BuffAbility::AddAbilityValueOwn() {
    // Each call adds one more row step up to the row's cap: with a step of 300 and a cap of 800, a
    // record of 300 goes to 600, then 800, and stays there. The item value is not added again, and
    // the carrier is not told to update.
    m_AbilityInfo.m_nValue = std::min(m_AbilityInfo.m_nValue + m_data->m_nValue1, m_data->m_nValue2);
    m_AbilityInfo.m_dValue = std::min(m_AbilityInfo.m_dValue + m_data->m_dValue1, m_data->m_dValue2);
}

void BuffAbility::OnEnd() {
    Buff::OnEnd();
    m_AbilityInfo = {};
}

void BuffRage::UpdateBuffAbilityInfo(AbilityInfo& info) {
    // The threshold is a share of maximum hit points in steps of 1e-5: 30000 of 1000 means 300 or
    // less. It is tested when a stat sum is built, and the record's value is overwritten on each
    // test, so what FillRecord put there does not reach the sum.
    if (m_UnitOwner->GetHp() <= m_UnitOwner->GetMaxHp() * m_data->m_nValue1 * 1e-5) {
        m_AbilityInfo.m_nValue = m_data->m_nValue2;
        // The qualified call is needed because this class overrides CreateBuffEffect with an empty
        // body. The test of m_effect keeps a running effect from restarting at every sum.
        if (!m_effect) Buff::CreateBuffEffect();
    } else {
        m_AbilityInfo.m_nValue = 0;
        if (m_effect) DeleteBuffEffect();
    }
    BuffAbility::UpdateBuffAbilityInfo(info);
}

// ---- damage over time -------------------------------------------------------------------------

void BuffPeriodicDamage::Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker,
                              const SkillItemValue* itemValue) {
    Buff::Init(carrier, row, attacker, itemValue);
    m_fPeriodicDmg = static_cast<float>(row->m_dValue1);
}

void BuffPeriodicDamage::OnUpdate(float deltaTime) {
    Buff::OnUpdate(deltaTime);
    if (!m_bZoneStart) return;
    m_fPeriodicDmg -= deltaTime;
    if (m_fPeriodicDmg > 0) return;
    // Adding the interval keeps the overshoot, so ticks do not drift: with an interval of 1, 0.02
    // left and a frame of 0.05, the timer goes to -0.03 and then 0.97. One update gives at most
    // one tick, however long the frame.
    m_fPeriodicDmg += static_cast<float>(m_data->m_dValue1);
    // The tick needs its source's attack; a source gone back to its pool deals nothing.
    Unit* attacker = m_UnitAttacker.Get();
    if (!attacker) return;
    const auto [value, critical] = attacker->GetAttackHitValue();
    // The hit may kill the carrier and so move this buff to the stock, which is why nothing is
    // done after it.
    m_UnitOwner->OnHit(UnitDamage{m_eAttackerType, m_eAttackerMonType, static_cast<float>(m_data->m_dValue2 * value),
                                  critical, false, true});
}

// ---- stun ----------------------------------------------------------------------------------

void BuffStun::Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) {
    Buff::Init(carrier, row, attacker, itemValue);
    m_fStunTime = static_cast<float>(row->m_dValue1);
    // Both timers start together, so the immunity time includes the stun: row values 2 and 3 stun
    // for 2 seconds and keep the buff for 5. During the last 3 the buff is still listed, so adding
    // the same row again restarts the row time and does not stun.
    m_fImmuneTime = static_cast<float>(row->m_dValue1 + row->m_dValue2);
}

void BuffStun::OnUpdate(float deltaTime) {
    Buff::OnUpdate(deltaTime);
    if (!m_bZoneStart) return;
    if (m_fStunTime > 0) {
        m_fStunTime -= deltaTime;
        if (m_fStunTime <= 0) {
            m_fStunTime = 0;
            // The effect goes with the stun itself, while the buff stays active for the rest of
            // the immunity.
            DeleteBuffEffect();
        }
    }
    m_fImmuneTime -= deltaTime;
    if (m_fImmuneTime <= 0) m_bActive = false;
}

// ---- heal ----------------------------------------------------------------------------------

void BuffHeal::Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) {
    Buff::Init(carrier, row, attacker, itemValue);
    m_nHealValue = m_ItemValue ? m_ItemValue->m_nValue1 : 0;
    m_fHealTime = m_ItemValue ? m_ItemValue->m_fValue1 : 0.0f;
}

void BuffHeal::OnUpdate(float deltaTime) {
    Buff::OnUpdate(deltaTime);
    // Without an item value there is neither an amount nor an interval: it would heal nothing every frame.
    if (!m_bZoneStart || !m_ItemValue) return;
    m_fHealTime -= deltaTime;
    if (m_fHealTime > 0) return;
    // As with periodic damage, the overshoot is carried into the next interval.
    m_fHealTime += m_ItemValue->m_fValue1;
    double amount = m_nHealValue;
    if (m_data->m_eAbilityType == AbilityType::AT_HpPer) {
        // The heal-plus bonus counts on every tick; it is not written back, so the heal does not grow.
        int32_t bonus = 0;
        if (const Skill* plus = m_UnitOwner->GetSkill(SkillType::ST_UseHPHealSkillPlusValue))
            if (const SkillItemValue* value = plus->GetSkillItemValue()) bonus = value->m_nValue1;
        // A heal value of 2000 with a bonus of 500 on 1000 maximum hit points gives 25. For other
        // ability types the value is healed as a flat amount.
        amount = m_UnitOwner->GetMaxHp() * (m_nHealValue + bonus) * 1e-5;
    }
    m_UnitOwner->OnHeal(static_cast<float>(amount));
    PlaceEffect(m_data->m_strHitEffect, m_UnitOwner->GetPosition());
}

// ---- explosion on death ------------------------------------------------------------------------

void BuffExplosion::OnUnitDead() {
    OnUnitVanish();
    // The row gives a plain factor, the item value a share in steps of 1e-5 on top: 1000 maximum
    // hit points times 0.3 is 300, and an item value of 20000 raises it to 360.
    double damage = m_UnitOwner->GetMaxHp() * m_data->m_dValue1;
    if (m_ItemValue) damage += damage * m_ItemValue->m_nValue1 * 1e-5;
    // The position is copied before any hit, since the hit effect is placed there after them.
    const eng::Vector3 position = m_UnitOwner->GetPosition();
    if (const Unit::UnitList* allies = m_UnitOwner->GetAllyUnit()) {
        // The dying unit is kept out of its own blast. Both lists belong to this object, so an
        // ally's blast set off by these hits fills its own lists and leaves this loop's alone.
        m_listExcept.assign(1, m_UnitOwner);
        GlobalFunction::GetFindNearPointUnits(*allies, m_listNear, position, static_cast<float>(m_data->m_dValue2),
                                              &m_listExcept);
        for (Unit* unit : m_listNear)
            unit->OnHit(
                UnitDamage{m_eAttackerType, m_eAttackerMonType, static_cast<float>(damage), false, false, true});
    }
    PlaceEffect(m_data->m_strHitEffect, position);
}

// ---- damage reduction below a threshold --------------------------------------------------------

void BuffReduceDmgDown::Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker,
                             const SkillItemValue* itemValue) {
    Buff::Init(carrier, row, attacker, itemValue);
    m_AbilityInfo.m_eAbilityType = row->m_eAbilityType;
    m_AbilityInfo.m_nValue = (m_ItemValue ? m_ItemValue->m_nValue2 : 0) + row->m_nValue2;
    m_AbilityInfo.m_dValue = row->m_dValue1;
    // The item value's first number moves the threshold and its second the strength, each added to
    // the row's number of the same place.
    m_nHpPerDown = (m_ItemValue ? m_ItemValue->m_nValue1 : 0) + row->m_nValue1;
}

void BuffReduceDmgDown::UpdateBuffAbilityInfo(AbilityInfo& info) {
    // The rate is scaled to the threshold's unit: a rate of 0.25 gives 25000, which meets a
    // threshold of 30000. The record stays as it is, so the bonus comes and goes with each sum.
    if (m_UnitOwner->GetHpRate() * 100000 <= m_nHpPerDown) info.AddAbilityInfo(m_AbilityInfo);
}

// ---- skill bonus -------------------------------------------------------------------------------

void BuffSkillAbility::Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker,
                            const SkillItemValue* itemValue) {
    Buff::Init(carrier, row, attacker, itemValue);
    m_AbilityInfo.m_eAbilityType = row->m_eAbilityType;
    // The strength comes from the item value alone, so without one the integer part is 0.
    m_AbilityInfo.m_nValue = m_ItemValue ? m_ItemValue->m_nValue1 : 0;
    m_AbilityInfo.m_dValue = row->m_dValue1;
}

void BuffSkillAbility::UpdateBuffSkillAbilityInfo(const Skill* skill, AbilityInfo& info) {
    if (!skill) return;
    // The row's first value picks what the second is compared with: 0 the skill's index, 1 its
    // group. With another first value no skill matches.
    const bool byIndex = m_data->m_nValue1 == 0 && skill->GetSkillIndex() == m_data->m_nValue2;
    const bool byGroup = m_data->m_nValue1 == 1 && skill->GetSkillGroupId() == m_data->m_nValue2;
    if (byIndex || byGroup) info.AddAbilityInfo(m_AbilityInfo);
}
