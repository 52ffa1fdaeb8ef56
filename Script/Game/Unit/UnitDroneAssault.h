#pragma once
// The assault drone: follows its anchor and, on a cool-down, fires a volley
// at a row of fixed aim points near the top of the screen, one shot per
// event of its volley animation, from the last point to the first.

#include <memory>
#include <vector>

#include "Script/Game/Unit/UnitDrone.h"

class BulletAttackInfo;
class BulletController;

class UnitDroneAssault : public UnitDrone {
public:
    UnitDroneAssault();

    UnitType GetUnitType() const override { return UnitType::UT_DroneAssault; }
    // Nothing while a volley is under way; else the cool-down, then a volley of row m_nValue1 shots.
    void UpdateSkill() override;
    // The pattern, the aim points and the cool-down, then the base set-up with the anchor it has.
    void InitInfo(Unit* owner, Skill* skill, BulletController* controller);
    using UnitDrone::InitInfo;
    void OnGameZoneStart() override;

    // Row m_nValue1 points in a row centred on x = 0, 0.6 apart, 2 below the top edge.
    void InitTargetPoint();
    // Animation event: one shot of the volley.
    void OnShot();

    const std::vector<eng::Vector3>& GetTargetPoints() const { return m_listTargetPos; }
    int32_t GetFireCount() const { return m_nFireCount; }
    float GetCoolTime() const { return m_fCoolTime; }

private:
    BulletController* m_BulletController = nullptr;
    std::shared_ptr<BulletAttackInfo> m_BulletAttackInfo;
    std::vector<eng::Vector3> m_listTargetPos;
    float m_fCoolTime = 0;
    int32_t m_nFireCount = 0;
};
