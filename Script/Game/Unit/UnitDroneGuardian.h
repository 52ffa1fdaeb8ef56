#pragma once
// The guardian drone: follows its anchor and, on a cool-down, launches a
// shield that flies away from the craft and absorbs enemy bullets. A broken
// or expired shield starts the cool-down again; every zone starts without a
// shield.

#include <string>

#include "Script/Game/Unit/UnitDrone.h"

class BulletGuardianShield;
class SkillGuardianDrone;

class UnitDroneGuardian : public UnitDrone {
public:
    UnitDroneGuardian();

    UnitType GetUnitType() const override { return UnitType::UT_DroneGuardian; }
    void UpdateSkill() override;
    void InitInfo(Unit* owner, Skill* skill, eng::Transform* parent) override;
    using UnitDrone::InitInfo;
    // While the shield is shown, the shield's test (it absorbs the bullet); otherwise none.
    bool OnColSkillTest(const std::vector<iColliderObject*>& enemy, float value, eng::Vector3& hitPosition) override;
    void OnPause(bool pause) override;
    // Active, and a fresh cool-down without a shield.
    void OnGameZoneStart() override;

    // Animation event of the launch clip.
    void OnShot();
    // The shield broke or ran out.
    void OnDeadShield();

    BulletGuardianShield* GetShield() const { return m_BulletGuardianShield; }
    bool IsShieldShown() const;
    float GetCoolTime() const { return m_fCoolTime; }

private:
    // The shield from its pool once; false (logged) when the skill names no shield template.
    bool TakeShield();
    float DroneCoolTime() const;

    SkillGuardianDrone* m_SkillGuardianDrone = nullptr;
    BulletGuardianShield* m_BulletGuardianShield = nullptr;
    float m_fCoolTime = 0;
};
