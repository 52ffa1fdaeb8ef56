#pragma once
// Beams: bullets that stay with their source and grow instead of flying.
// The plain beam (monster and boss lasers, the ultimate) grows along its
// fire direction to the screen height, hits every unit it touches every
// 0.2 s and lives until its attacker stops it. The player's beam also stops
// at the nearest unit it touches, lives one second per fire tick of its
// owner and, once the ricochet skill answered its first hit, chains further
// beams from target to target.
//
// The beam extends along its object's local down axis: its far point and
// drawn length are kept in the object's own (unscaled) units. A beam does
// not become a child of its attach point; it follows the point's position
// (and, for a main-gun beam, its down axis) every frame, so a pooled beam
// never travels with a pooled unit back into that unit's pool.

#include <functional>
#include <vector>

#include "Script/Game/Bullet/Bullet.h"
#include "Script/Game/Hit/HitPeriodic.h"

class iColliderCapsuleObject;
namespace eng {
class SpriteRenderer;
}

class BulletLaser : public Bullet {
public:
    static constexpr float kHitPeriod = 0.2f;
    // Units a beam's touch lists make room for when the object is made: a beam across the
    // busiest zone (about a hundred alive) then grows no list in the battle.
    static constexpr size_t kReservedTargets = 128;

    void Awake() override;

    BulletType GetBulletType() const override { return BulletType::BT_BulletLaser; }
    // The bullet set-up, the screen height as the longest beam, the repeat-hit
    // timer emptied, the template's length and far point back, and the
    // skill's private hook once (its value holds for every hit).
    void SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                 eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill) override;
    void OnFire(Unit* owner) override;
    void UpdateMove() override;
    void UpdateCol() override;
    void UpdateFirePos() override;
    void UpdateTransform() override;
    // Whether the capsule touches any of the shapes.
    bool OnColBulletTest(const std::vector<iColliderObject*>& colliders, eng::Vector3& hitPosition) override;
    // Told by a capsule beam (every enemy bullet asks while the ultimate's beam runs).
    bool SurelyMissesBound(const stColBound& bound) override;
    void OnEnd() override;
    void PlayFireSound() override;
    void StopFireSound() override;
    eng::Vector3 GetBulletHeadPos() const override;
    // One repeat hit on a touched unit.
    virtual void OnHit(Unit* unit);

    float GetDrawnLength() const { return m_vSpriteSize.y; }
    eng::Vector2 GetFarPoint() const { return m_vColliderSize; }
    float GetCameraHeight() const { return m_fCameraHeight; }
    const std::vector<Unit*>& GetTouchedUnits() const { return m_listColUnitOrg; }

    // Template values.
    eng::SpriteRenderer* m_sprite = nullptr;
    iColliderCapsuleObject* m_colliderMain = nullptr;
    eng::Transform* m_tranHead = nullptr;

protected:
    // The template's own sprite size and far point, taken once per object.
    void TakeTemplateShape();
    // The enemies the capsule touches (not the attach point's unit), into both touch lists.
    void CollectTouchedUnits();
    // Sprite size, head or far point, and the capsule at the current length.
    void ApplyShape();
    float CapsuleRadius() const;
    float ObjectScale() const;
    Unit* AttachUnit() const;

    std::vector<Unit*> m_listColUnitOrg;
    std::vector<Unit*> m_listColUnit;
    HitPeriodic m_HitPeriodic;
    eng::Vector2 m_vSpriteSize;
    eng::Vector2 m_vColliderSize;
    eng::Vector2 m_vSpriteSizeOrg;
    eng::Vector2 m_vColliderSizeOrg;
    float m_fCameraHeight = 0;
    // Main-gun beams point along their attach point's down axis; chain beams keep the direction they are given.
    bool m_bFireDirFromAttach = false;
    bool m_bTemplateTaken = false;
};

class BulletLaserPlayer : public BulletLaser {
public:
    using RicochetEvent = std::function<void(BulletLaserPlayer*, Unit*)>;
    using NoHitEvent = std::function<void(BulletLaserPlayer*)>;

    BulletType GetBulletType() const override { return BulletType::BT_BulletLaserPlayer; }
    void SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                 eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill) override;
    // A chain beam: the normal set-up, then its place in the chain, the beam
    // whose hit list it extends, and its hit value times the ricochet factor.
    void SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                 eng::Transform* attach, const eng::Vector3& offset, int32_t laserIndex, BulletLaserPlayer* front,
                 double ricochetFactor, float externalSpeed, Skill* skill);
    void UpdateCol() override;
    void UpdateFirePos() override;
    // The ricochet skill answered this beam's first hit: the chain starts.
    void OnSkillForHit(Skill* skill) override;
    void OnEnd() override;
    // Each repeat hit runs the owner's hit chain with the unit set, then deals the damage.
    void OnHit(Unit* unit) override;

    void SetEventLaserPlayer(RicochetEvent ricochet, NoHitEvent noHit);
    // One more second of life for this beam and every beam of its chain.
    void OnUpdateRefreshUseTime();
    // The beam attaches to the transform and points along the direction.
    void SetFireDir(eng::Transform* attach, const eng::Vector3& direction);

    int32_t GetLaserIndex() const { return m_nLaserIndex; }
    Unit* GetNearHitUnit() const { return m_UnitNearMonster.Get(); }
    float GetUseTime() const { return m_fUseTime; }
    Skill* GetSkillForHit() const { return m_SkillForHit; }
    // The live beams of the chain, in chain order.
    std::vector<BulletLaserPlayer*> GetChain() const;

private:
    struct ChainBeam {
        BulletHandle handle;
        BulletLaserPlayer* Get() const { return static_cast<BulletLaserPlayer*>(handle.GetLive()); }
    };

    void OnRicochet(BulletLaserPlayer* beam, Unit* touched);
    void OnNoHit(BulletLaserPlayer* beam);
    void EndChain();
    void DropEndedBeams();

    std::vector<ChainBeam> m_listBulletLaserPlayer;
    bool m_bChain = false;
    // The beam whose hit list this chain beam extends; none for the head.
    BulletHandle m_FrontBeam;
    Skill* m_SkillForHit = nullptr;
    UnitRef m_UnitNearMonster;
    float m_fUseTime = 1;
    int32_t m_nLaserIndex = 1;
    RicochetEvent EventEnemyHitForRicochet;
    NoHitEvent EventNoHitForRicochet;
};
