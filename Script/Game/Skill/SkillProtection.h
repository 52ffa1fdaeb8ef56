#pragma once
// The last-chance invincibility (the first killing hit of a run starts a
// period in which killing hits do nothing) and the administrators' game
// speed. The factory makes the administrator kinds only where the settings
// allow them.

#include "Script/Game/Skill/PlayerSkillSeams.h"
#include "Script/Game/Skill/Skill.h"

class SkillInvincibilityDeath : public Skill, public IInvincibilityDeathSkill {
public:
    using Skill::Skill;
    // One use; no protection running.
    void OnStart() override;
    bool OnUpdate() override;
    // Resumes a period a zone's end interrupted; with no time left the skill
    // stays ready, so a killing hit in a zone's first frame still spends the use.
    void OnGameZoneStart() override { m_bActive = m_fInvincibilityTime > 0; }
    // Asked for a hit that would kill: true swallows it. The first such hit
    // spends the use and starts the item value's seconds of protection.
    bool IsUsableInvincibilityDeath() override;
    int32_t GetUsableInvincibilityDeathCount() const { return m_nUsableInvincibilityDeath; }
    float GetInvincibilityTime() const { return m_fInvincibilityTime; }

private:
    int32_t m_nUsableInvincibilityDeath = 0;
    float m_fInvincibilityTime = 0;
};

// Sets the engine's time scale to the item value while it lives; a force
// end, and the skill's own end with its battle, put the earlier scale back.
class SkillSpeedHack : public Skill {
public:
    using Skill::Skill;
    ~SkillSpeedHack() override;
    SkillSpeedHack(const SkillSpeedHack&) = delete;
    SkillSpeedHack& operator=(const SkillSpeedHack&) = delete;

    void OnStart() override;
    void OnForceEnd() override;
    float GetSaveTimeScale() const { return m_fSaveTimeScale; }

private:
    float m_fSaveTimeScale = 1;
    bool m_bChanged = false;
};
