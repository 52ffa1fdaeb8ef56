#pragma once
// Drone skills: each gives the player a companion drone that the skill takes
// from the object pool (template named by the row's m_strValue1), places,
// ticks, pauses and brings back after a cool-down. The drone does the moving
// and fighting; its numbers come from this skill's row, so a level-up (which
// swaps the row) changes the drone at once.

#include "Script/Game/Skill/Skill.h"
#include "Script/Info/AbilityInfo.h"
#include "platform/Object.h"

class iCollider;
struct stColBound;

class BulletController;
class UnitDrone;
class UnitDroneAssault;
class UnitPlayer;
namespace eng {
class Transform;
}

class SkillDrone : public Skill {
public:
    using Skill::Skill;
    // The pooled drone may outlive its skill: it forgets the skill.
    ~SkillDrone() override;

    // Active with the use effect; the drone taken, placed and set up, inactive; one update.
    void OnStart() override;
    // While active the drone is ticked; the answer is the active flag.
    bool OnUpdate() override;
    void OnLevelUpSkill(const qlData::rtDataSkill* data) override;
    // "Change" on the drone for a level above 1, only while the drone is shown.
    void OnLevelUpSkillEffectStart() override;
    void OnPause(bool pause) override;
    void SetUnitOwnerWarp(const eng::Vector3& position, const eng::Vector3& direction) override;
    // The anchor the drone follows; none for drones that fly on their own.
    virtual eng::Transform* GetDroneTransform() = 0;

    UnitDrone* GetUnitDrone() const { return m_UnitDrone.Get(); }
    const AbilityInfo& GetAbilityInfo() const { return m_AbilityInfo; }
    // Whether the drone's scene object is shown.
    bool IsDroneShown() const;

protected:
    // The drone component of a new object of the row's template; none (logged) without one.
    UnitDrone* TakeDrone();
    // The ability record from the owner's skill-ability buffs for this skill.
    void RefillAbilityInfo();
    UnitPlayer* GetOwnerPlayer() const;
    eng::Transform* TakeDroneSlot();
    eng::Transform* TakeSpawnSlot();
    void ShowDrone(bool show);
    // The row's trigger prefix followed by the level ("Open_0" at level 2 reads Open_02); empty for other rows.
    std::string LevelTrigger(const char* prefix) const;

    eng::Ref<UnitDrone> m_UnitDrone;
    AbilityInfo m_AbilityInfo;
};

// A shield on a cool-down; the skill manager asks it about enemy bullets.
class SkillGuardianDrone : public SkillDrone {
public:
    using SkillDrone::SkillDrone;
    void OnStart() override;
    void OnGameZoneStart() override;
    void OnGameZoneDone() override;
    bool OnColSkillTest(const std::vector<iColliderObject*>& colliders, float value,
                        eng::Vector3& hitPosition) override;
    eng::Transform* GetDroneTransform() override { return TakeDroneSlot(); }
    // Where its test can stop a bullet now: the shown shield's shape and bounds, or no shape
    // where it stops none. False where that cannot be told (the test must be asked).
    bool TakeShieldReach(iCollider*& shape, stColBound& bound);
    // Row m_dValue3 less the cool-down reduction of the owner's skill-ability buffs.
    float GetDroneCoolTime() const;
};

// A bomb marker on a random enemy that comes back after a cool-down.
class SkillDeathBombDrone : public SkillDrone {
public:
    using SkillDrone::SkillDrone;
    void OnStart() override;
    bool OnUpdate() override;
    void OnGameZoneStart() override;
    void OnGameZoneDone() override;
    eng::Transform* GetDroneTransform() override { return TakeSpawnSlot(); }
    // The drone has finished: hidden, its launch point given back, the cool-down restarted.
    void OnDroneDone();
    float GetCoolTime() const { return m_fCoolTime; }

private:
    float m_fCoolTime = 0;
};

// Hunter and firebug: a drone that shoots at random enemies; the hits carry the row's buffs.
// The factory makes neither; their zone events stay with the skill.
class SkillHunterDrone : public SkillDrone {
public:
    SkillHunterDrone(Unit* owner, const qlData::rtDataSkill* data, BulletController* controller)
        : SkillDrone(owner, data), m_BulletController(controller) {}
    void OnStart() override;
    void OnApplySkillPrivateToBullet(BulletHitInfo& hit) override;
    eng::Transform* GetDroneTransform() override { return TakeDroneSlot(); }

protected:
    BulletController* m_BulletController;
};

class SkillFirebugDrone : public SkillHunterDrone {
public:
    using SkillHunterDrone::SkillHunterDrone;
};

// A sweep up the screen once per cool-down, hurting what it touches.
class SkillPlasmaDrone : public SkillDrone {
public:
    using SkillDrone::SkillDrone;
    void OnStart() override;
    bool OnUpdate() override;
    void OnLevelUpSkill(const qlData::rtDataSkill* data) override;
    void OnGameZoneStart() override;
    void OnGameZoneDone() override;
    eng::Transform* GetDroneTransform() override { return nullptr; }
    void OnDroneDone();
    // The value plus its share of the skill's attack percentage.
    double CalSkillAbilityInfo(double value) const;
    float GetCoolTime() const { return m_fCoolTime; }

private:
    float m_fCoolTime = 0;
};

// Volleys at fixed points near the top of the screen.
class SkillAssaultDrone : public SkillDrone {
public:
    SkillAssaultDrone(Unit* owner, const qlData::rtDataSkill* data, BulletController* controller)
        : SkillDrone(owner, data), m_BulletController(controller) {}
    void OnStart() override;
    void OnLevelUpSkill(const qlData::rtDataSkill* data) override;
    void OnApplySkillPrivateToBullet(BulletHitInfo& hit) override;
    // Only the drone hears of zones: the skill stays active between them.
    void OnGameZoneStart() override;
    void OnGameZoneDone() override;
    eng::Transform* GetDroneTransform() override { return TakeDroneSlot(); }

private:
    BulletController* m_BulletController;
};

// A drone that flies up the screen firing, back after a cool-down.
class SkillSpinningDrone : public SkillDrone {
public:
    SkillSpinningDrone(Unit* owner, const qlData::rtDataSkill* data, BulletController* controller)
        : SkillDrone(owner, data), m_BulletController(controller) {}
    // Not the common start: no use effect, inactive until the first zone start.
    void OnStart() override;
    bool OnUpdate() override;
    void OnApplySkillPrivateToBullet(BulletHitInfo& hit) override;
    void OnGameZoneStart() override;
    void OnGameZoneDone() override;
    eng::Transform* GetDroneTransform() override { return nullptr; }
    void OnDroneDone();
    float GetCoolTime() const { return m_fCoolTime; }

private:
    BulletController* m_BulletController;
    float m_fCoolTime = 0;
};

// Adds the drone and shadow skills to the skill manager's factory table.
void RegisterDroneSkillFactories();
