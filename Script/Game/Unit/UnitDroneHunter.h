#pragma once
// The hunter and firebug drones (alike but for their unit type): they follow
// their anchor and, on a cool-down, shoot their pattern at a random living
// enemy; with no enemy about they look again a second later. Only their own
// skills make them, and those pass no zone start on, so they never act
// unless a zone start reaches them.

#include <memory>

#include "Script/Game/Unit/UnitDrone.h"
#include "Script/Game/Unit/UnitRef.h"

class BulletAttackInfo;
class BulletController;

class UnitDroneTargetShooter : public UnitDrone {
public:
    static constexpr float kRetryTime = 1.0f;

    UnitDroneTargetShooter();

    void UpdateSkill() override;
    // The pattern and the cool-down, then the base set-up with the anchor it has.
    void InitInfo(Unit* owner, Skill* skill, BulletController* controller);
    using UnitDrone::InitInfo;
    // Animation event: the shot at the chosen target, while it lives.
    void OnShot();

    Unit* GetTarget() const { return m_UnitTarget.Get(); }
    float GetCoolTime() const { return m_fCoolTime; }

private:
    BulletController* m_BulletController = nullptr;
    std::shared_ptr<BulletAttackInfo> m_BulletAttackInfo;
    UnitRef m_UnitTarget;
    float m_fCoolTime = 0;
};

class UnitDroneHunter : public UnitDroneTargetShooter {
public:
    UnitType GetUnitType() const override { return UnitType::UT_DroneHunter; }
};

class UnitDroneFirebug : public UnitDroneTargetShooter {
public:
    UnitType GetUnitType() const override { return UnitType::UT_DroneFirebug; }
};
