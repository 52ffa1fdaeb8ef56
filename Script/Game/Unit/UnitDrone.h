#pragma once
// The common base of the companion craft that drone skills give the player.
// The owning skill takes the drone from the object pool, sets it up, ticks
// it while the skill is active and forwards zone start and done, pause and
// warps. Drones are in none of the unit manager's lists and are never hit by
// bullets; a drone acts only while a zone is being played.

#include "Script/Game/Buff/BuffManager.h"
#include "Script/Game/Unit/Unit.h"

namespace eng {
class Transform;
}

class UnitDrone : public Unit {
public:
    UnitDrone();
    ~UnitDrone() override;

    // The drone's action each frame while a zone is played.
    virtual void UpdateSkill() = 0;
    // Owner, owning skill and the anchor the drone follows (none for drones that fly on their own).
    virtual void InitInfo(Unit* owner, Skill* skill, eng::Transform* parent);
    using Unit::InitInfo;
    // Following: eases toward the anchor with a speed drawn again every 0.5 to 1 s.
    virtual void UpdateMove();
    // The appear animation has finished.
    virtual void OnReadyAniDone();
    // The disappear animation has finished: dead, and the skill hears of it.
    virtual void OnDeadAniDone();
    // The owner was warped: jump to the anchor and take the direction.
    virtual void SetUnitOwnerWarp(const eng::Vector3& direction);

    void CreateInfo() override {}
    void InitState() override;
    // Movement, buffs, then (only while a zone is played) the drone's action.
    void OnUpdate() override;
    void OnUpdateBuffAbilityInfo(AbilityInfo& info) override;
    bool AddsBuffAbility() const override;
    void OnAddBuff(int32_t buffIndex, Unit* attacker, const SkillItemValue* itemValue) override;
    void OnDelBuff(int32_t buffIndex) override;
    void OnGameZoneStart() override { m_bDronSkillActive = true; }
    void OnGameZoneDone() override { m_bDronSkillActive = false; }
    // The scene object's world position (following moves the object, not only the stored value).
    eng::Vector3 GetPosition() const override;

    // The skill is going: no more reports to it.
    void ForgetSkill() {
        m_Skill = nullptr;
        EventDead = nullptr;
    }
    void SetParent(eng::Transform* parent) { m_tranParent = parent; }
    eng::Transform* GetParent() const { return m_tranParent; }
    Unit* GetUnitOwner() const { return m_UnitOwner; }
    Skill* GetDroneSkill() const { return m_Skill; }
    BuffManager& GetBuffManager() { return m_BuffManager; }
    bool IsReadyDone() const { return m_bReadyDone; }
    bool IsDronSkillActive() const { return m_bDronSkillActive; }
    float GetMoveSpeed() const { return m_fMoveSpeed; }

protected:
    static void RegisterAnimationMethods();
    float DeltaTime() const;

    Unit* m_UnitOwner = nullptr;
    eng::Transform* m_tranParent = nullptr;
    BuffManager m_BuffManager;
    Skill* m_Skill = nullptr;
    float m_fMoveSpeedTime = 0;
    float m_fMoveSpeed = 0;
    bool m_bReadyDone = false;
    bool m_bDronSkillActive = false;
};
