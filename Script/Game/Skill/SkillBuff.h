#pragma once
// Skills that hand out buffs: on the owner itself (target "mine") or on the
// enemies the owner's bullets hit, with a chance and an immunity mask by
// monster rank.

#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Unit/UnitType.h"

class SkillBuff : public Skill {
public:
    using Skill::Skill;

    // A self-buff row renews its buffs on the owner.
    void OnStart() override;
    // Enemy-target rows roll for every hit of the owner's bullets.
    bool OnApplySkillToBullet(BulletHitInfo& hit) override;
    // A self-buff row carries the owner's buffs over by ability type.
    void OnLevelUpSkill(const qlData::rtDataSkill* data) override;
    // A revive renews the owner's own buffs.
    void OnUnitRebirth() override { OnStart(); }

    // Whether a unit of that type and rank is kept from the buffs by the mask.
    static bool IsImmune(int32_t immuneMask, UnitType unitType, MonsterType monsterType);

private:
    void RenewOwnBuffs();
};
