/*
 * Holds what skills share: starting, the use effect, the copied item bonus and the reading of the
 * data row. The row may be null or of a kind other than a player skill, and the getters then
 * answer with a default instead of failing.
 */
#include "Script/Game/Skill/Skill.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/ManagedParticleRes.h"
#include "framework/core/PoolManagers.h"

void Skill::OnStart() {
    m_bActive = true;
    CreateEffect();
}

void Skill::CreateEffect() {
    if (!m_data || m_data->m_strUseEffectName.empty() || !m_UnitOwner) return;
    m_effect = EffectPoolManager::AddEffectParticle(m_data->m_strUseEffectName, m_UnitOwner->transform(), "");
}

void Skill::SetSkillItemValue(const SkillItemValue* value) {
    if (value)
        m_ItemValue = *value;
    else
        m_ItemValue.reset();
}

int32_t Skill::GetSkillIndex() const { return m_data ? m_data->Index : 0; }
Skill::SkillCategory Skill::GetSkillCategory() const { return m_data ? m_data->m_eSkillCategory : SkillCategory{}; }
Skill::SkillType Skill::GetSkillType() const { return m_data ? m_data->m_eSkillType : SkillType{}; }

int32_t Skill::GetSkillLevel() const {
    // The cast gives null both for a missing row and for another kind of row, so one test covers
    // both.
    const auto* player = dynamic_cast<const qlData::rtDataSkillPlayer*>(m_data);
    return player ? player->m_nLevel : 0;
}

int32_t Skill::GetSkillGroupId() const {
    const auto* player = dynamic_cast<const qlData::rtDataSkillPlayer*>(m_data);
    return player ? player->m_nGroupId : 0;
}

bool Skill::IsMaxLevel() const {
    const auto* player = dynamic_cast<const qlData::rtDataSkillPlayer*>(m_data);
    // At level 3 a missing level 4 row in the same group means the maximum. Rows without levels
    // count as being at their maximum.
    return !player || !QLDataManager::GetDataSkillPlayerLevel(player->m_nGroupId, player->m_nLevel + 1);
}

std::shared_ptr<BulletAttackInfo> Skill::LoadBulletPattern(const std::string& fileName) {
    GameResourceManager* resources = GameResourceManager::Instance();
    if (fileName.empty() || !resources) return nullptr;
    return resources->GetBulletAttackInfo(fileName);
}
