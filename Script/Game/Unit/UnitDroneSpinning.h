#pragma once
// The spinning drone: appears below the screen at a random x at least 0.5
// from either edge, flies straight up firing its pattern from every fire
// point on each event of its animation, and is done once above the screen.
// After the zone it keeps moving on its own frame callback until it is out.

#include <memory>
#include <vector>

#include "Script/Game/Unit/UnitDrone.h"

class BulletAttackInfo;
class BulletController;

class UnitDroneSpinning : public UnitDrone {
public:
    static constexpr float kEdgeMargin = 0.5f;

    UnitDroneSpinning();
    void Update() override;

    UnitType GetUnitType() const override { return UnitType::UT_DroneSpinning; }
    void UpdateSkill() override {}
    void CreateInfo() override {}
    // The pattern, then the base set-up without an anchor.
    void InitInfo(Unit* owner, Skill* skill, BulletController* controller);
    using UnitDrone::InitInfo;
    void InitState() override;
    void UpdateMove() override;

    // Animation event: the pattern once from each fire point, with no target.
    void OnFire();

    float GetAttackTime() const { return m_fAttackTime; }

    // Template value: the fire points (the drone's own transform when none are given).
    std::vector<eng::Transform*> m_arrTranFire;

private:
    BulletController* m_BulletController = nullptr;
    std::shared_ptr<BulletAttackInfo> m_BulletAttackInfo;
    float m_fAttackTime = 0;
};
