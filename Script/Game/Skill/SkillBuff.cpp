/*
 * Turns skill rows into buffs, and in one case into a bullet level. A SkillBuff row works either
 * on its owner, with buffs put on at the start and exchanged at a level-up, or on the units hit,
 * with a roll per hit. SkillConcentration rewards standing still: a countdown adds buffs and then
 * strengthens them, and moving or dying ends them and restarts the count. SkillSpeedBoost passes
 * its level to the bullet controller.
 */
#include "Script/Game/Skill/SkillBuff.h"

#include <vector>

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Buff/Buff.h"
#include "Script/Game/Buff/BuffManager.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Hit/BulletHitInfo.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "platform/Engine.h"
#include "platform/Random.h"

using tamrelData::CommDefine::SkillTargetType;

namespace {
bool IsSelfTarget(const qlData::rtDataSkill* row) {
    return row && row->m_eSkillTargetType == SkillTargetType::STT_Mine;
}
}  // namespace

void SkillBuff::OnStart() {
    Skill::OnStart();
    if (IsSelfTarget(m_data)) RenewOwnBuffs();
}

void SkillBuff::RenewOwnBuffs() {
    if (!m_UnitOwner || !m_data) return;
    for (const qlData::rtDataBuff* buff : m_data->linkBuff.ToList()) {
        // Removed first, so the add does not meet a copy left from an earlier start or level.
        m_UnitOwner->OnDelBuff(buff->Index);
        m_UnitOwner->OnAddBuff(buff->Index, m_UnitOwner, GetSkillItemValue());
    }
}

bool SkillBuff::IsImmune(int32_t immuneMask, UnitType unitType, MonsterType monsterType) {
    // Only monsters are tested; a bit past the mask's width is never set.
    if (unitType != UnitType::UT_Monster) return false;
    const int32_t bit = static_cast<int32_t>(monsterType);
    if (bit < 0 || bit >= 32) return false;
    // Type value 3 tests bit 8, so a mask of 10 is immune and a mask of 5 is not. The range check
    // above keeps the shift defined, and the unsigned form allows for bit 31.
    return (static_cast<uint32_t>(immuneMask) & (1u << bit)) != 0;
}

bool SkillBuff::OnApplySkillToBullet(BulletHitInfo& hit) {
    // Rows for the owner are handled by RenewOwnBuffs and ignore hits. Each way out returns false,
    // so the owner's other skills still see the hit.
    if (!m_data || IsSelfTarget(m_data) || !hit.m_unitHit) return false;
    Unit* unit = hit.m_unitHit;
    if (IsImmune(m_data->m_nImmuneMonsterType, unit->GetUnitType(), unit->GetMonsterType())) return false;
    // The rate counts in 1/100,000: 25,000 lets about one hit in four through, and 0 none.
    if (eng::Random().Range(0, 100000) >= m_data->m_nApplyBuffRate) return false;
    for (const qlData::rtDataBuff* buff : m_data->linkBuff.ToList())
        unit->OnAddBuff(buff->Index, m_UnitOwner, GetSkillItemValue());
    return false;
}

void SkillBuff::OnLevelUpSkill(const qlData::rtDataSkill* data) {
    const qlData::rtDataSkill* old = m_data;
    // Stored before the branches, since RenewOwnBuffs reads m_data. For a row aimed at hit units
    // this is the whole change, as the next hit reads the new row.
    m_data = data;
    if (!IsSelfTarget(data) || !m_UnitOwner) return;
    if (data->m_eSkillType != SkillType::ST_UseBuff || !old) {
        RenewOwnBuffs();
        return;
    }
    // Each common ability type is upgraded once in place, the new row's other
    // buffs are added and the old row's others removed. The lists may differ
    // in length, so every lookup stays inside its own list.
    const auto& oldBuffs = old->linkBuff.ToList();
    const auto& newBuffs = data->linkBuff.ToList();
    std::vector<bool> oldCarried(oldBuffs.size(), false);
    std::vector<const qlData::rtDataBuff*> added;
    for (const qlData::rtDataBuff* next : newBuffs) {
        bool carried = false;
        for (size_t i = 0; i < oldBuffs.size(); ++i) {
            // The mark lets an old buff be matched once. With old types A, A and new types A, B,
            // the first A is upgraded, the second is left over and removed, and B is added.
            if (oldCarried[i] || oldBuffs[i]->m_eAbilityType != next->m_eAbilityType) continue;
            oldCarried[i] = true;
            carried = true;
            m_UnitOwner->OnUpgradeBuff(oldBuffs[i]->Index, next->Index);
            break;
        }
        if (!carried) added.push_back(next);
    }
    // Leftovers go before the additions, so a row listed in both lists is not taken away again.
    for (size_t i = 0; i < oldBuffs.size(); ++i)
        if (!oldCarried[i]) m_UnitOwner->OnDelBuff(oldBuffs[i]->Index);
    for (const qlData::rtDataBuff* next : added) m_UnitOwner->OnAddBuff(next->Index, m_UnitOwner, GetSkillItemValue());
}

// ---- speed boost ---------------------------------------------------------------------------

void SkillSpeedBoost::OnStart() {
    // No use effect: only the bullet changes.
    m_bActive = true;
    ChangeBulletLevel();
}

void SkillSpeedBoost::OnLevelUpSkill(const qlData::rtDataSkill* data) {
    m_data = data;
    ChangeBulletLevel();
}

void SkillSpeedBoost::ChangeBulletLevel() {
    // Only a player-skill row has a level; a missing bullet row is the controller's to keep.
    if (m_BulletController && GetSkillLevel() > 0) m_BulletController->OnChangeBulletLevel(GetSkillLevel());
}

// ---- concentration ---------------------------------------------------------------------------

namespace {
double Period(const qlData::rtDataSkill* row) { return row ? static_cast<float>(row->m_dValue1) : 0.0; }
}  // namespace

void SkillConcentration::OnStart() {
    Skill::OnStart();
    if (m_UnitOwner) m_vOwnerUnitPosition = m_UnitOwner->GetPosition();
    m_dStopTime = Period(m_data);
}

bool SkillConcentration::IsHeld(const std::pair<const qlData::rtDataBuff*, Buff*>& held) const {
    BuffManager* buffs = UnitHitTarget::Buffs(m_UnitOwner);
    // The stored pointer is compared with the manager's current buff for that row before it is
    // followed, because the buff may have ended or been replaced since.
    return buffs && held.first && buffs->GetActiveBuff(held.first->Index) == held.second && held.second &&
           held.second->IsActive();
}

bool SkillConcentration::OnUpdate() {
    if (!m_bActive || !m_UnitOwner) return m_bActive;
    if (m_UnitOwner->IsDead()) {
        Stop();
        return m_bActive;
    }
    // Measured from where the count last began, not from the last frame, so slow drift adds up.
    // The squared limit of 1e-10 stands for 0.00001 units.
    const eng::Vector3 moved = m_UnitOwner->GetPosition() - m_vOwnerUnitPosition;
    if (moved.sqrMagnitude() >= 1e-10f) {
        Stop();
        return m_bActive;
    }
    m_dStopTime -= eng::Time().deltaTime;
    if (m_dStopTime > 0) return m_bActive;
    BuffManager* buffs = UnitHitTarget::Buffs(m_UnitOwner);
    // With a period of 2 s the buffs are added after 2 s of standing still, and those still held
    // are strengthened at 4 s, 6 s and so on.
    if (m_listBuff.empty()) {
        if (buffs && m_data)
            for (const qlData::rtDataBuff* row : m_data->linkBuff.ToList())
                if (Buff* buff = buffs->OnAddBuff(row, m_UnitOwner, GetSkillItemValue()))
                    m_listBuff.emplace_back(row, buff);
    } else {
        for (const auto& held : m_listBuff)
            if (IsHeld(held)) held.second->AddAbilityValueOwn();
    }
    // Added, not assigned, so a late frame loses nothing: a timer at -0.01 with a period of 2 goes
    // on from 1.99.
    m_dStopTime += Period(m_data);
    return m_bActive;
}

void SkillConcentration::Stop() {
    // The present position becomes the new reference, so standing still counts again from here.
    // m_bActive is left alone, and OnUpdate goes on with a full period.
    if (m_UnitOwner) m_vOwnerUnitPosition = m_UnitOwner->GetPosition();
    m_dStopTime = Period(m_data);
    for (const auto& held : m_listBuff)
        if (IsHeld(held)) held.second->OnEnd();
    m_listBuff.clear();
}

void SkillConcentration::OnGameZoneStart() {
    m_bActive = true;
    m_dStopTime = Period(m_data);
}

void SkillConcentration::OnGameZoneDone() {
    m_bActive = false;
    // Ends the held buffs as well, so they are not carried into the next zone.
    Stop();
}
