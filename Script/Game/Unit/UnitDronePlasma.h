#pragma once
// The plasma drone: once per cool-down it comes in below the screen, sweeps
// up to the top edge hurting every enemy it touches (each at most every
// 0.2 s, with no damage numbers) and leaves above the screen. A zone that
// ends during the sweep sends it off the top at once; it finishes leaving on
// its own frame callback, as its skill no longer ticks it then.

#include <vector>

#include "Script/Game/Hit/HitPeriodic.h"
#include "Script/Game/Unit/UnitDrone.h"
#include "framework/ui/Fader.h"

class SkillPlasmaDrone;

enum class PlasmaPhaseType : int32_t { PPT_None = 0, PPT_Fire = 1, PPT_Attack = 2, PPT_End = 3 };

class UnitDronePlasma : public UnitDrone {
public:
    static constexpr float kHitPeriod = 0.2f;
    static constexpr float kFireTime = 0.15f;

    void Update() override;

    UnitType GetUnitType() const override { return UnitType::UT_DroneElectric; }
    void UpdateSkill() override;
    // No anchor; the periodic hitter and the way points for this camera.
    void InitInfo(Unit* owner, Skill* skill, eng::Transform* parent) override;
    using UnitDrone::InitInfo;
    // Each appearance: below the screen, rising to the attack point.
    void InitState() override;
    void UpdateMove() override;
    // Only the drone's first shape is tested, against each enemy shape in order.
    bool OnColTest(const std::vector<iColliderObject*>& enemy, eng::Vector3& hitPosition) override;
    void OnGameZoneDone() override;
    void SetUnitOwnerWarp(const eng::Vector3& direction) override;

    // A periodic hit on a touched enemy.
    void OnHit(Unit* unit);
    using Unit::OnHit;

    PlasmaPhaseType GetPhase() const { return m_ePhaseType; }
    const HitPeriodic& GetHitPeriodic() const { return m_HitPeriodic; }
    const FaderVector3& GetFader() const { return m_faderMove; }
    const eng::Vector3& GetFirePos() const { return m_vFirePos; }
    const eng::Vector3& GetAttackPos() const { return m_vAttackPos; }
    const eng::Vector3& GetEndPos() const { return m_vEndPos; }
    const eng::Vector3& GetDisappearPos() const { return m_vDisappearPos; }

    // Template values: the way points' x and z (y is set for the screen).
    eng::Vector3 m_vTemplateFirePos;
    eng::Vector3 m_vTemplateAttackPos;
    eng::Vector3 m_vTemplateEndPos;
    eng::Vector3 m_vTemplateDisappearPos;

private:
    void StartLeaving(float time);

    SkillPlasmaDrone* m_SkillPlasmaDrone = nullptr;
    std::vector<Unit*> m_listColUnit;
    HitPeriodic m_HitPeriodic;
    eng::Vector3 m_vFirePos;
    eng::Vector3 m_vAttackPos;
    eng::Vector3 m_vEndPos;
    eng::Vector3 m_vDisappearPos;
    FaderVector3 m_faderMove;
    PlasmaPhaseType m_ePhaseType = PlasmaPhaseType::PPT_None;
};
