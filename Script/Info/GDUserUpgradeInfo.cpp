/*
 * Turns the two bought upgrade indexes into stat and skill bonuses. A decode that changes either
 * index rebuilds both results from empty, walking the special and normal tables side by side. Stat
 * bonuses go to m_AbilityInfo, and skill bonuses are summed per skill in m_dicSkillItem.
 */
#include "Script/Info/GDUserUpgradeInfo.h"

#include <vector>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/IGDPlayerModel.h"

// Returns the map's own entry, so callers can add to it in place, or null for a null skill. The
// second Find is needed because Add is given a local value.
SkillItemValue* GetOrAddSkillItemValue(SkillItemValueMap& map, const qlData::rtDataSkill* skill) {
    if (!skill) return nullptr;
    if (SkillItemValue* entry = map.Find(skill->Index)) return entry;
    SkillItemValue value;
    value.m_dataSkill = skill;
    map.Add(skill->Index, value);
    return map.Find(skill->Index);
}

namespace {

using namespace tamrelData;

template <class T>
std::vector<const T*> TableRows(rtDataEnum::TABLE table) {
    std::vector<const T*> rows;
    auto* method = QLDataManager::GetMethod();
    const rtDataRowMap* map = method ? method->GetTable(table) : nullptr;
    if (!map) return rows;
    for (const auto& [index, row] : *map) {
        if (const auto* typed = dynamic_cast<const T*>(row)) rows.push_back(typed);
    }
    return rows;
}

void AddSkillValue(SkillItemValueMap& map, const qlData::rtDataSkill* skill, int32_t value) {
    if (SkillItemValue* entry = GetOrAddSkillItemValue(map, skill)) {
        // Adding as unsigned makes an overflowing sum wrap instead of being undefined behaviour.
        entry->m_nValue1 = static_cast<int32_t>(static_cast<uint32_t>(entry->m_nValue1) + static_cast<uint32_t>(value));
    }
}

}  // namespace

void GDUserUpgradeInfo::JsonDecode() {
    const int32_t normalBefore = m_nUpgradeNormalIndex;
    const int32_t specialBefore = m_nUpgradeSpecialIndex;
    GetJsonValue("upgradeNormalIdx", m_nUpgradeNormalIndex);
    GetJsonValue("upgradeSpecialIdx", m_nUpgradeSpecialIndex);
    // Equipped items also affect the result, so a change of equipment alone needs a direct call to
    // UpdateUpgradeAbilityInfo.
    if (normalBefore != m_nUpgradeNormalIndex || specialBefore != m_nUpgradeSpecialIndex) UpdateUpgradeAbilityInfo();
}

void GDUserUpgradeInfo::UpdateUpgradeAbilityInfo() {
    using CommDefine::ActiveOption;
    m_AbilityInfo.Init();
    m_dicSkillItem.Clear();

    const auto normals = TableRows<qlData::rtDataUpgradeNormal>(rtDataEnum::TABLE::UpgradeNormal);
    const auto specials = TableRows<qlData::rtDataUpgradeSpecial>(rtDataEnum::TABLE::UpgradeSpecial);
    size_t n = 0;

    auto applyNormal = [this](const qlData::rtDataUpgradeNormal& row, int32_t multiplier) {
        // The product is formed in 64 bits, so doubling a large value cannot overflow before the
        // narrowing.
        const int32_t value = static_cast<int32_t>(static_cast<int64_t>(row.m_nValue) * multiplier);
        if (row.m_eActiveOptionType == ActiveOption::AO_Skill) {
            AddSkillValue(m_dicSkillItem, row.linkSkillItem.m_linkData, value);
        } else if (row.m_eActiveOptionType == ActiveOption::AO_AddActive) {
            m_AbilityInfo.AddAbilityInfo(row.m_eAbilityType, value);
        }
    };

    // Both tables must rise in index and level, since n does not go back. With normal rows 1 and 2
    // at level 10 and row 3 at level 20, all bought, and only the level 10 special bought and
    // marked twice, rows 1 and 2 count double and row 3 is applied once by the last loop.
    for (const auto* special : specials) {
        if (special->Index > m_nUpgradeSpecialIndex) break;
        if (SpecialConditionHolds(*special))
            AddSkillValue(m_dicSkillItem, special->linkSkillItem.m_linkData, special->m_nValue);
        // The doubling does not depend on the special row's equipment condition, which guards just
        // its skill bonus.
        while (n < normals.size() && normals[n]->m_nLevel == special->m_nLevel) {
            if (normals[n]->Index > m_nUpgradeNormalIndex) break;
            applyNormal(*normals[n], special->m_bTwice ? 2 : 1);
            ++n;
        }
    }
    while (n < normals.size() && normals[n]->Index <= m_nUpgradeNormalIndex) {
        applyNormal(*normals[n], 1);
        ++n;
    }
}

bool GDUserUpgradeInfo::SpecialConditionHolds(const qlData::rtDataUpgradeSpecial& row) const {
    if (row.m_eUseSkillCondition != CommDefine::UpgradeUseSkillCondition::UUSC_EquipType) return true;
    int32_t keptSetId = 0;
    for (int32_t slot : row.m_arrUseSkillConditionValue) {
        const qlData::rtDataItemEquip* item =
            m_player ? m_player->GetEquipedItemData(static_cast<CommDefine::EquipType>(slot)) : nullptr;
        if (!item) return false;
        // Set ids 3, 3 pass and 3, 4 fail. An id of 0 puts no demand on the next item, so 0, 4
        // passes while 4, 0 fails. An empty slot list passes.
        if (keptSetId > 0 && item->m_nSetId != keptSetId) return false;
        keptSetId = item->m_nSetId;
    }
    return true;
}
