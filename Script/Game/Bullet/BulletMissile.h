#pragma once
// Bullets that steer. The plain missile turns toward its target unit for a
// limited time (its screen tests wait while it steers, so it may leave and
// come back). The skill missiles first curve out sideways from their
// launcher along a launch curve whose speed rises from 0: the homing
// missile then steers like a plain one, the assault missile flies on
// straight after a slow start and ends once it leaves the screen.

#include <vector>

#include "Script/Game/Bullet/Bullet.h"
#include "framework/ui/Fader.h"

// The launch curve both skill missiles share: control points around a side
// point beside the launch point, sampled once, walked at a rising speed.
class MissileLaunchPath {
public:
    static constexpr float kLaunchSpeed = 10;
    static constexpr float kLaunchTime = 1.5f;

    // Made with room for the most points a launch lays out, so a pooled
    // missile's first launch allocates nothing.
    MissileLaunchPath();

    // The side point's x: a random value 0.5 to 1.5 beside the launch x, kept
    // on the screen; the right side when the left has no room, else either
    // side by an even draw.
    static float CalRandomX(const Unit* owner, const eng::Vector3& launch);

    // Control points from the launch point (below the base), the side point
    // and the given last point; a middle point when the launch is above aimY.
    void SetInfo(const Unit* owner, eng::Transform* attach, float aimY, bool lastAtSide, const eng::Vector3& last);
    // Advances the launch speed and the distance; true while still on the curve (position set).
    bool Update(float deltaTime, eng::Vector3& position);
    void Stop() { m_faderLaunch.ForceEnd(); }

    const std::vector<eng::Vector3>& GetSplinePoints() const { return m_listSplinePoint; }
    const std::vector<eng::Vector3>& GetLaunchPath() const { return m_listBulletLaunch; }
    float GetLaunchSpeed() const { return m_faderLaunch.GetCurValue(); }
    float GetSideX() const { return m_fSideX; }

private:
    std::vector<eng::Vector3> m_listSplinePoint;
    std::vector<eng::Vector3> m_listControlPoint;  // sampling scratch, kept for its capacity
    std::vector<eng::Vector3> m_listBulletLaunch;
    Fader m_faderLaunch;
    float m_fMoveLen = 0;
    float m_fSideX = 0;
};

class BulletMissile : public Bullet {
public:
    BulletType GetBulletType() const override { return BulletType::BT_BulletMissile; }
    void SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                 eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill) override;
    void UpdateMove() override;
    void UpdateScreenIn() override;
    void UpdateScreenOut() override;

    // Target present, not destroyed, and steering time left.
    bool IsSteering() const;
    float GetTrackingTime() const { return m_fTrackingTime; }

protected:
    // One frame of a flying missile: path lines first, the speed fade, steering, the step.
    void UpdateFly();

    eng::Vector3 m_vBackMoveDir;
    Fader m_faderSpeed;
    float m_fTrackingTime = 0;
};

enum class BulletSkillHomingStep : int32_t { BSHS_Launch = 0, BSHS_Fly = 1 };
enum class BulletSkillAssaultStep : int32_t { BSAS_Launch = 0, BSAS_Fly = 1 };

class BulletMissileSkillHoming : public BulletMissile {
public:
    void SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                 eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill) override;
    void OnFire(Unit* owner) override;
    void UpdateMove() override;

    BulletSkillHomingStep GetStep() const { return m_eHomingStep; }
    const MissileLaunchPath& GetLaunch() const { return m_Launch; }

private:
    MissileLaunchPath m_Launch;
    BulletSkillHomingStep m_eHomingStep = BulletSkillHomingStep::BSHS_Launch;
};

class BulletMissileSkillAssault : public Bullet {
public:
    static constexpr float kFlyWait = 0.35f;
    static constexpr float kFlyWaitFactor = 0.1f;

    BulletType GetBulletType() const override { return BulletType::BT_BulletMissile; }
    void SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                 eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill) override;
    void OnFire(Unit* owner) override;
    void UpdateMove() override;
    void UpdateScreenIn() override;
    void UpdateScreenOut() override;

    BulletSkillAssaultStep GetStep() const { return m_eAssaultStep; }
    const MissileLaunchPath& GetLaunch() const { return m_Launch; }
    bool IsTargetFinish() const { return m_bTagetFinish; }

private:
    void UpdateFly();

    MissileLaunchPath m_Launch;
    BulletSkillAssaultStep m_eAssaultStep = BulletSkillAssaultStep::BSAS_Launch;
    Fader m_faderSpeed;
    float m_fFlyWait = kFlyWait;
    // The launch is over; only then do the screen tests apply.
    bool m_bTagetFinish = false;
};
