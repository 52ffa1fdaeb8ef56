#pragma once
// The death-bomb drone: once its appear animation has finished it puts a
// marker on a random enemy; the marker carries the skill's buffs (and the
// skill's attack bonus) to that enemy. When its life runs out the drone
// closes and its skill brings it back after a cool-down.

#include <string>

#include "Script/Game/Unit/UnitDrone.h"
#include "Script/Info/SkillItemValue.h"

class BulletDeathBombTarget;
class SkillDeathBombDrone;

class UnitDroneDeathBomb : public UnitDrone {
public:
    UnitType GetUnitType() const override { return UnitType::UT_DroneDeathBomb; }
    void UpdateSkill() override;
    // The skill is required; the item value takes the skill's row.
    void InitInfo(Unit* owner, Skill* skill, eng::Transform* parent) override;
    using UnitDrone::InitInfo;
    // The base steps and a fresh life of row m_dValue2 seconds.
    void InitState() override;
    // Inactive, the marker hidden, and dead (the skill hides the drone).
    void OnGameZoneDone() override;

    // The skill's attack bonus travels with the marker.
    void SetAbilityInfo(const AbilityInfo& info);
    // The marker has finished with its target.
    void OnTargetDone();

    BulletDeathBombTarget* GetTarget() const { return m_BulletDeathBombTarget; }
    bool IsTargetShown() const;
    const SkillItemValue& GetSkillItemValue() const { return m_SkillItemValue; }
    float GetLifeTime() const { return m_fLifeTime; }

    // Template value: the marker's template name.
    std::string m_strTargetPrefab = "DeathBomb_Target";

private:
    void HideTarget();

    SkillDeathBombDrone* m_SkillHuntDrone = nullptr;
    BulletDeathBombTarget* m_BulletDeathBombTarget = nullptr;
    SkillItemValue m_SkillItemValue;
    float m_fLifeTime = 0;
};
