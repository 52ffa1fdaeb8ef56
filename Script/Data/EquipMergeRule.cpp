/*
 * Decides whether a row may fill a merge sub slot by one of two comparisons, picked by the rule's
 * set mode; any other mode refuses the candidate.
 */
#include "Script/Data/EquipMergeRule.h"

namespace qlData {

bool IsMergeSubCandidate(const rtDataEquipMerge& rule, const rtDataItemEquip& main, const rtDataItem& candidate) {
    using MergeUseSetIdType = CommDefine::MergeUseSetIdType;
    // Null for a material, which makes the MUST_Use case false before any field is read.
    const auto* equip = dynamic_cast<const rtDataItemEquip*>(&candidate);
    switch (rule.m_eUseSetId) {
        case MergeUseSetIdType::MUST_Use:
            return equip && equip->m_nGradeGroupId == main.m_nGradeGroupId &&
                   equip->m_eEquipGrade == rule.m_eSubEquipGrade;
        case MergeUseSetIdType::MUST_NoUse: {
            // A row that is neither equipment nor material keeps these zero values for the
            // comparison below.
            CommDefine::EquipType type{};
            CommDefine::EquipGrade grade{};
            if (equip) {
                type = equip->m_eEquipType;
                grade = equip->m_eEquipGrade;
            } else if (const auto* material = dynamic_cast<const rtDataItemMaterial*>(&candidate)) {
                type = material->m_eEquipType;
                grade = material->m_eEquipGrade;
            }
            return type == rule.m_eEquipType && grade == rule.m_eSubEquipGrade;
        }
        default: return false;
    }
}

}  // namespace qlData
