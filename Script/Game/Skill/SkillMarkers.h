#pragma once
// Skills that only mark their owner, so the battle flow and unit code grant a
// bonus when they find one (by type) on the player, and the two flag skills
// that set a bit in their manager when they are made. Their behaviour is the
// base skill's; the counters the battle flow spends live here.

#include <cstdint>
#include <functional>

#include "Script/Game/Skill/Skill.h"

class SkillStartSkillOpen : public Skill {
public:
    using Skill::Skill;
};
class SkillStageGoldGain : public Skill {
public:
    using Skill::Skill;
};
// Monsters that drop items may also drop fuel, with the item value 1 as the chance.
class SkillExpFuelDrop : public Skill {
public:
    using Skill::Skill;
};
class SkillBossKillSkillExpGain : public Skill {
public:
    using Skill::Skill;
};
class SkillZoneAllKillSkillExpGain : public Skill {
public:
    using Skill::Skill;
};
class SkillUseHPHealSkillPlusValue : public Skill {
public:
    using Skill::Skill;
};
class SkillChampionLeagueFirstAddSkill : public Skill {
public:
    using Skill::Skill;
};
class SkillUltimateLock : public Skill {
public:
    using Skill::Skill;
};
class SkillMujuk : public Skill {
public:
    using Skill::Skill;
};

// Revives left this run: one per revive kind (ad, rubies) the run has not used yet.
class SkillRebirth : public Skill {
public:
    // The run's revive state bits (bit 1 << 1: ad used, bit 1 << 3: rubies used); the
    // player model installs it. Without it no revive kind counts as used.
    static inline std::function<int32_t()> s_GetRebirthState;

    using Skill::Skill;
    void OnStart() override;
    bool IsUsableRebirth() const { return m_nUsableRebirth > 0; }
    void OnUseRebirth() { --m_nUsableRebirth; }

    int32_t m_nUsableRebirth = 0;
};

// Free shuffles left: the item value 1 at start (0 without an item value).
class SkillShuffleFree : public Skill {
public:
    using Skill::Skill;
    void OnStart() override;
    bool IsUsableShuffleFree() const { return m_nUsableShuffleFree > 0; }
    void OnUseShuffleFree() { --m_nUsableShuffleFree; }

    int32_t m_nUsableShuffleFree = 0;
};

// Heals after level-ups; the zone-clear screen sets how many.
class SkillFirstAid : public Skill {
public:
    using Skill::Skill;
    void SetLevelUpCount(int32_t count) { m_nLevelUpCount = count; }
    int32_t GetLevelUpCount() const { return m_nLevelUpCount; }

    int32_t m_nLevelUpCount = 0;
};
