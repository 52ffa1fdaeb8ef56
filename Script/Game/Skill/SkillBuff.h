#pragma once
// Skills that hand out buffs: on the owner itself (target "mine") or on the
// enemies the owner's bullets hit, with a chance and an immunity mask by
// monster rank; buffs earned by standing still; and the speed boost that
// moves the main bullet to the row of the skill's level.

#include <utility>
#include <vector>

#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Unit/UnitType.h"

class Buff;
class BulletController;
namespace qlData {
class rtDataBuff;
}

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

// The main bullet follows the skill's level (a player-skill row's level); no use effect.
class SkillSpeedBoost : public Skill {
public:
    SkillSpeedBoost(Unit* owner, const qlData::rtDataSkill* data, BulletController* controller)
        : Skill(owner, data), m_BulletController(controller) {}
    void OnStart() override;
    void OnLevelUpSkill(const qlData::rtDataSkill* data) override;

private:
    void ChangeBulletLevel();
    BulletController* m_BulletController;
};

// Standing still for the row's period gives the row's buffs, each further
// period one more step of them; the first movement, death or zone end takes
// them all away and the count starts again.
class SkillConcentration : public Skill {
public:
    using Skill::Skill;
    void OnStart() override;
    bool OnUpdate() override;
    void OnGameZoneStart() override;
    void OnGameZoneDone() override;
    size_t GetHeldBuffCount() const { return m_listBuff.size(); }
    double GetStopTime() const { return m_dStopTime; }

private:
    void Stop();
    // A held buff still running as the one this skill put on (buff objects are reused once they end).
    bool IsHeld(const std::pair<const qlData::rtDataBuff*, Buff*>& held) const;

    std::vector<std::pair<const qlData::rtDataBuff*, Buff*>> m_listBuff;
    eng::Vector3 m_vOwnerUnitPosition;
    double m_dStopTime = 0;
};
