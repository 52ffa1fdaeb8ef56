#pragma once
// A firing unit's interface to the bullet runtime (unit actors, monsters,
// skills and drones that shoot): it starts attackers for a pattern, keeps
// the unit's live attackers, stops them, and hands the hits of its bullets to
// the unit's skill manager. The player's controller overrides the ultimate,
// bullet-level and gauge operations.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Math.h"

class BulletAttackInfo;
class BulletAttacker;
class BulletHitInfo;
class IBulletHitChain;
class Skill;
class Unit;
class iColliderObject;
struct stColBound;
namespace eng {
class Transform;
}

class BulletController {
public:
    virtual ~BulletController() = default;
    // Keeps owner and the owner's skill chain (its skill manager); forgets the attacker list.
    virtual void Init(Unit* owner, IBulletHitChain* skillManager);
    virtual void FireAttack(const BulletAttackInfo* pattern, Unit* target, const eng::Vector3& targetPos,
                            eng::Transform* attach, const eng::Vector3& offset, int32_t volleyIndex,
                            float externalSpeed, Skill* skill);
    virtual void OnFireAttackUltimate() {}
    virtual void OnStopAttackUltimate() { OnStopAttack(); }
    // The hit chain of the owner's skills, when there is a skill manager.
    virtual void OnBulletEnemyHit(BulletHitInfo& hit);
    // Whether a bullet of any attacker touches the shapes (every attacker is asked).
    virtual bool OnColBulletTest(const std::vector<iColliderObject*>& colliders, eng::Vector3& hitPosition);
    // Whether OnColBulletTest surely finds nothing for a bullet of one shape within the bound (see
    // Bullet::SurelyMissesBound). Overridden wherever OnColBulletTest is.
    virtual bool SurelyMissesBound(const stColBound& bound);
    virtual void OnChangeBulletLevel(int32_t level) {}
    virtual void OnUpdateUltimateGaugeByHit() {}
    // Attackers per firing and the delay between them.
    virtual std::pair<int32_t, float> GetBulletShot() const { return {1, 0.0f}; }

    void OnFireAttack(const BulletAttackInfo* pattern, Unit* target, eng::Transform* attach);
    void OnFireAttack(const BulletAttackInfo* pattern, Unit* target, const eng::Vector3& targetPos,
                      eng::Transform* attach, Skill* skill);
    void OnFireAttack(const BulletAttackInfo* pattern, Unit* target, eng::Transform* attach,
                      const eng::Vector3& offset);
    // Every attacker force-ends (flying bullets go on without reporting), last to first.
    void OnStopAttack();
    // The unit's running patterns stop.
    void OnUnitDead() { OnStopAttack(); }
    void OnDelBulletAttacker(BulletAttacker* attacker);

    Unit* GetUnitOwner() const { return m_UnitOwner; }
    const std::vector<BulletAttacker*>& GetBulletAttackers() const { return m_listBulletAttacker; }
    // Room for this many attackers in flight at once.
    void Reserve(size_t attackers) { m_listBulletAttacker.reserve(attackers); }

protected:
    Unit* m_UnitOwner = nullptr;
    IBulletHitChain* m_SkillManager = nullptr;
    // The manager's pool owns the attackers; these are the live ones this controller started.
    std::vector<BulletAttacker*> m_listBulletAttacker;
};
