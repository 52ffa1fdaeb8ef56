#pragma once
// The guardian drone's shield: it flies away from the craft and absorbs
// enemy bullets until its hit points or its life run out, then plays its
// closing animation, whose end hands it back to the drone (OnDeadShield).

#include <functional>
#include <vector>

#include "framework/core/iCollider.h"
#include "framework/ui/iObject.h"

class SkillGuardianDrone;
class Unit;
class iColliderCapsuleObject;
class iColliderObject;
namespace eng {
class Animator;
}

class BulletGuardianShield : public iObject {
public:
    // The effect played where the shield stops a bullet.
    static constexpr const char* kDamageEffect = "Guardian_Damage_Effect";
    static const std::string& DamageEffectName();

    BulletGuardianShield();
    // A craft's kept shield reach may name this shield's shape.
    ~BulletGuardianShield() override;

    void Awake() override;
    void Update() override;

    // Launched from the drone: hit points from the craft's maximum, life and speed from the skill row.
    // It starts at the drone and flies down as the craft sees it; onDeadShield hands it back to the drone.
    void SetInfo(const Unit* drone, const Unit* craft, std::function<void()> onDeadShield, SkillGuardianDrone* skill,
                 double ownerMaxHp);
    // Whether the shield stops a bullet with these shapes (then it loses the bullet's value).
    bool OnColSkillTest(const std::vector<iColliderObject*>& enemy, float value, eng::Vector3& hitPosition);
    // The bounds that test rules bullets out by, taken as it takes them; none where it stops
    // nothing (no hit points left, no shape).
    const stColBound* TakeBound();
    // The closing animation starts.
    void DeadShield();
    // Animation event at the end of the closing animation.
    void OnDeadShield();
    // Animation event: the damage look follows the hit points left.
    void OnHit();
    void OnPause(bool pause) { m_bPause = pause; }
    void UpdateTransform();

    float GetHP() const { return m_fHP; }
    float GetLifeTime() const { return m_fLifeTime; }
    const eng::Vector3& GetMoveDir() const { return m_vMoveDir; }
    bool IsPause() const { return m_bPause; }
    bool IsClosing() const { return m_bClosing; }

    // Template values.
    iColliderCapsuleObject* m_collider = nullptr;
    eng::Animator* m_ani = nullptr;

private:
    std::function<void()> m_OnDeadShield;
    SkillGuardianDrone* m_SkillGuardianDrone = nullptr;
    eng::Vector3 m_vPos;
    eng::Vector3 m_vMoveDir{0, -1, 0};
    float m_fHP = 0;
    float m_fLifeTime = 0;
    bool m_bMoveDone = false;
    bool m_bPause = false;
    bool m_bClosing = false;
    // The shape's bounds as last taken, and the count of shape changes then:
    // every enemy bullet asks, and the shape moves once a frame.
    stColBound m_bound;
    uint64_t m_nBoundChanges = 0;
    bool m_bBoundTaken = false;
};
