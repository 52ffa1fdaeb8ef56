#pragma once
// The merge rule's tests, shared by the merge popup and the game server so
// that both decide alike what may go into a sub slot.

#include "Script/Data/rtDataEquip.h"

namespace qlData {

// The merge machine has two sub slots; a rule asking for more cannot be met.
inline constexpr int kMergeSubSlotCount = 2;

// A rule the merge machine can serve: 1 or 2 sub items.
inline bool IsMergeRuleUsable(const rtDataEquipMerge& rule) {
    return rule.m_nSubEquipCount >= 1 && rule.m_nSubEquipCount <= kMergeSubSlotCount;
}

// Whether `candidate` (an equipment or material row) may fill a sub slot of
// `main` under `rule`. With the set rule the candidate must be equipment of
// the main item's grade group at the rule's sub grade (its type is not
// compared); without it the candidate's own type and grade (a material's or an
// equipment item's) must equal the rule's type and sub grade.
bool IsMergeSubCandidate(const rtDataEquipMerge& rule, const rtDataItemEquip& main, const rtDataItem& candidate);

}  // namespace qlData
