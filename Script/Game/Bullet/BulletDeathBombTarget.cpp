/*
 * Ties a marker to one enemy for as long as that enemy lives. SetInfo adds the buffs and places
 * the marker, Update follows the enemy, and TargetDone undoes the buffs and reports back.
 */
#include "Script/Game/Bullet/BulletDeathBombTarget.h"

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Skill/SkillDrone.h"

void BulletDeathBombTarget::SetInfo(Unit* drone, std::function<void()> onTargetDone, SkillDeathBombDrone* skill,
                                    Unit* target, const SkillItemValue* itemValue) {
    m_OnTargetDone = std::move(onTargetDone);
    m_SkillDeathBombDrone = skill;
    m_UnitTarget = target;
    m_vPos = drone ? drone->GetPosition() : eng::Vector3::zero();
    const qlData::rtDataSkill* row = skill ? skill->GetDataSkill() : nullptr;
    if (target && row)
        for (const qlData::rtDataBuff* buff : row->linkBuff.ToList()) target->OnAddBuff(buff->Index, drone, itemValue);
    // With a target its position replaces the drone's, which serves only as the fallback.
    if (target) m_vPos = target->GetPosition();
    iObject::SetPosition(m_vPos);
}

void BulletDeathBombTarget::Update() {
    Unit* target = m_UnitTarget.Get();
    if (target) {
        m_vPos = target->GetPosition();
        iObject::SetPosition(m_vPos);
    }
    // Once the target is gone, m_vPos keeps the last place it was seen.
    if (!target || !target->IsActive() || target->IsDead()) TargetDone();
}

void BulletDeathBombTarget::TargetDone() {
    const qlData::rtDataSkill* row = m_SkillDeathBombDrone ? m_SkillDeathBombDrone->GetDataSkill() : nullptr;
    if (Unit* target = m_UnitTarget.Get(); target && row)
        for (const qlData::rtDataBuff* buff : row->linkBuff.ToList()) target->OnDelBuff(buff->Index);
    // The target is let go before the callback, so a callback that calls SetInfo again keeps its
    // new target.
    m_UnitTarget.Reset();
    if (m_OnTargetDone) m_OnTargetDone();
}
