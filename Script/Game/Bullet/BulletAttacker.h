#pragma once
// One firing of one pattern: it takes the bullet objects from the object
// pool, fires each at its own time on the attacker's clock and follows them
// until all have ended. Attackers are plain objects pooled by the bullet
// manager; their bullet lists keep their capacity between firings.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Game/Bullet/Bullet.h"
#include "framework/core/SlotBits.h"

class BulletAttackInfo;

// Which slots of the bullet manager's attacker list its step has to visit: every attacker there
// but those that only wait for their flying bullets (most of them, most of the time), whose step
// would only move a clock nothing reads. The walk clears an attacker's bit when it finds it
// waiting so; the attacker sets it again wherever it may stop waiting so (a new firing, its last
// flying bullet gone, its end).
using AttackerWalkBits = SlotBits;

// What the armour-piercing skill offers the attacker: a bullet of its own
// pattern while it has bullets left. The skill kinds implement it.
class IBulletCountSkill {
public:
    virtual ~IBulletCountSkill() = default;
    virtual bool OnUpdateBulletCount() = 0;
    virtual void ReloadBullet() = 0;
    virtual const BulletAttackInfo* GetSkillBulletAttackInfo() const = 0;
};

class alignas(64) BulletAttacker {
public:
    using DelAttackerEvent = std::function<void(BulletAttacker*)>;

    BulletAttacker() = default;
    // Its flying bullets forget it (they may outlive it). Its manager's walk may be gone already.
    virtual ~BulletAttacker() {
        m_pWalk = nullptr;
        LetFlyingGo();
    }
    BulletAttacker(const BulletAttacker&) = delete;
    BulletAttacker& operator=(const BulletAttacker&) = delete;

    void SetEvent(Bullet::CheckInCameraEvent checkInCamera, Bullet::EnemyGetEvent enemyGet);
    void SetEventUnit(Bullet::EnemyHitEvent enemyHit, DelAttackerEvent delAttacker,
                      Bullet::UltimateGaugeEvent ultimateGauge);
    virtual void OnStart(Unit* owner, eng::Transform* attach, const BulletAttackInfo* pattern, Unit* target,
                         const eng::Vector3& targetPos, const eng::Vector3& offset, int32_t volleyIndex,
                         float startDelay, float externalSpeed, bool ownerFire, Skill* skill);
    // The per-frame step, run by the manager.
    virtual void OnUpdate();
    virtual void OnUpdate(float deltaTime);
    // Whether nothing is left to fire and a fired bullet still flies (the count its bullets keep):
    // OnUpdate would then only move the clock on, which is read only against bullets still to
    // fire. Most attackers wait so for most of their life, and the manager's walk passes them over
    // (AttackerWalkBits) until they stop waiting so.
    bool OnlyWaits() const { return m_fDelayTime <= 0 && m_listBullet.empty() && m_nFlying > 0; }
    // A fired bullet this attacker counts ended or went: its slot empties, and the list with the
    // last one (most attackers fire one bullet; the list's own slots are then not touched). After
    // the last one the manager's walk steps it again (it ends there).
    void OnFlyingEnded(Bullet& bullet) {
        bullet.m_pWaiter = nullptr;
        if (--m_nFlying == 0) {
            m_listBulletOutControl.clear();
            WakeWalk();
        } else if (bullet.m_nWaiterSlot < m_listBulletOutControl.size()) {
            m_listBulletOutControl[bullet.m_nWaiterSlot] = nullptr;
        }
    }
    // The manager's walk this attacker is in and its slot there (none outside a manager's list).
    void JoinWalk(AttackerWalkBits* walk, size_t slot) {
        m_pWalk = walk;
        m_nWalkSlot = slot;
    }
    // Asks the manager's walk to step this attacker from its next visit on.
    void WakeWalk() {
        if (m_pWalk) m_pWalk->Set(m_nWalkSlot);
    }
    // Ends the bullets not yet fired (and lasers); flying bullets go on by themselves.
    virtual void End();
    // The owner stopped: unfired bullets end, flying ones keep flying without reporting hits.
    void OnForceEnd();
    void OnPause(bool pause);
    void OnDeleteBullet();
    // Fired bullets of the not-yet-released list (lasers) touching the given shapes.
    bool OnColBulletTest(const std::vector<iColliderObject*>& colliders, eng::Vector3& hitPosition);
    // Whether OnColBulletTest surely finds nothing for a bullet of one shape within the bound (see
    // Bullet::SurelyMissesBound).
    bool SurelyMissesBound(const stColBound& bound);
    // One more second of life for each live player laser of this firing (a fire tick of a laser main gun).
    void OnUpdateLaserForPlayer();
    bool IsActive() const { return m_bActive; }
    // Whether a pattern entry fires in this volley.
    static bool IsVolleyBullet(const BulletAttackInfo& pattern, const BulletInfo& entry, int32_t volleyIndex);

    size_t GetBulletCount() const { return m_listBullet.size(); }
    // Room for this many bullets' handles, kept across firings.
    void ReserveBullets(size_t count) {
        m_listBullet.reserve(count);
        m_listBulletOutControl.reserve(count);
    }
    // Fired bullets still flying.
    size_t GetOutControlCount() const;
    // The attacker's clock: it stops once the attacker only waits (OnlyWaits), as nothing reads it then.
    float GetStartTime() const { return m_fStartTime; }

private:
    void AddBullet(const BulletInfo& entry, Unit* owner, Unit* target, const eng::Vector3& targetPos,
                   eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill);
    bool CanOwnerFire() const;
    // Lets go of the fired bullets: the live ones no longer report their end here.
    void LetFlyingGo();
    // Counts a bullet fired and still flying: it takes a slot and points back here (leaving the
    // attacker it pointed at before, if any).
    void KeepFlying(Bullet& bullet);

    // What the manager's walk reads of an attacker it visits (whether it is active, OnlyWaits's
    // clock, count and list, its walk slot) comes first: with the class aligned to a cache line,
    // one line.
    float m_fStartTime = 0;
    float m_fDelayTime = 0;
    // The bullets of m_listBulletOutControl, each pointing back here: the walk's test of whether
    // this attacker only waits reads it instead of the bullets.
    uint32_t m_nFlying = 0;
    bool m_bOwnerFire = true;
    bool m_bActive = false;
    bool m_bForceEnd = false;
    // The manager's walk and this attacker's slot in it (JoinWalk), on the line the walk's visit reads.
    AttackerWalkBits* m_pWalk = nullptr;
    size_t m_nWalkSlot = 0;
    std::vector<BulletHandle> m_listBullet;
    // The fired bullets still flying, in firing order, each knowing its slot (Bullet::m_nWaiterSlot):
    // a slot is emptied when its bullet ends or goes (the list when the last one does), so no entry
    // is ever stale. Plain pointers, not handles: keeping and dropping one touches nothing of its
    // bullet. The empty slots at the back go after each step; the rest close before the list would
    // grow.
    std::vector<Bullet*> m_listBulletOutControl;
    UnitRef m_UnitOwner;
    const BulletAttackInfo* m_BulletAttackInfo = nullptr;
    Bullet::CheckInCameraEvent EventCheckInCamera;
    Bullet::EnemyGetEvent EventEnemyGet;
    Bullet::EnemyHitEvent EventEnemyHit;
    DelAttackerEvent EventDelBulletAttacker;
    Bullet::UltimateGaugeEvent EventUpdateUltimateGauge;
};
