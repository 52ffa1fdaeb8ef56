#pragma once
// A skill bonus accumulator: the skill row a bonus applies to and its summed
// values, keyed by the skill row's index in the maps that hold it. Equipment
// options add into both integer values, bought upgrades into m_nValue1.

#include <cstdint>

#include "Script/Data/Util/rtDataOrderedMap.h"

namespace qlData {
class rtDataSkill;
}

struct SkillItemValue {
    const qlData::rtDataSkill* m_dataSkill = nullptr;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    float m_fValue1 = 0;
    float m_fValue2 = 0;
};

// Skill row index -> bonus, in the order the skills were first added.
using SkillItemValueMap = tamrelData::rtDataOrderedMap<int32_t, SkillItemValue>;

// The entry of the skill (made on first use), or null for no skill.
SkillItemValue* GetOrAddSkillItemValue(SkillItemValueMap& map, const qlData::rtDataSkill* skill);
