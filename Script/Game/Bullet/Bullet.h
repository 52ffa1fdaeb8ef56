#pragma once
// A fired projectile: a component on each bullet template. It is set up
// hidden from one entry of a pattern, fires at its time on its attacker's
// clock, moves along its path or straight, notices entering and leaving the
// screen, tests its shapes against its owner's enemies, builds the hit and
// returns its object to the object pool when it ends.
//
// Bullets are pooled scene objects. The use count grows at every end, so an
// attacker's stored handle can tell its bullet from the same object set up
// again for another firing. A steady battle allocates nothing here: the
// path cursors are set up again in place, the skill counters come from the
// bullet's own pool, the hit record and the hit list are reused, and the
// callbacks capture one pointer.

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletBatch.h"
#include "Script/Game/Bullet/BulletPath.h"
#include "Script/Game/Bullet/EnemyShapes.h"
#include "Script/Game/Hit/BulletHitInfo.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "Script/Game/Unit/UnitRef.h"
#include "Script/Game/Unit/UnitType.h"
#include "framework/core/ClassPoolManager.h"
#include "framework/core/PoolGroupNote.h"
#include "framework/core/iCollider.h"
#include "framework/ui/iObject.h"

class BulletAttacker;
class BulletController;
class iColliderObject;
class Skill;
struct PassCraftSide;
class UnitActor;

class alignas(64) Bullet : public iObject {
public:
    using MonsterType = tamrelData::CommDefine::MonsterType;
    using UnitList = std::vector<Unit*>;
    // Whether a point is inside the camera rectangle grown by the margin.
    using CheckInCameraEvent = std::function<bool(const eng::Vector3&, float)>;
    // The margin of the screen-in and screen-out checks.
    static constexpr float kScreenMargin = 1.0f;
    // Beyond the screen by this much a bullet ends, whether or not it was ever on screen (one
    // thrown past the screen within a frame, or fired away from it, would otherwise live on).
    static constexpr float kFarMargin = 10.0f;
    // Path cursors and skill counters each pooled object makes room for when it is made.
    static constexpr size_t kReservedCursors = 4;
    static constexpr size_t kReservedSkills = 2;
    using EnemyGetEvent = std::function<const UnitList*(UnitType)>;
    using EnemyHitEvent = std::function<void(BulletHitInfo&)>;
    using UltimateGaugeEvent = std::function<void()>;
    // The hit and gauge callbacks a bullet controller hands its attackers, as named callables: a
    // pooled bullet handed another controller's sink rewrites the one it holds instead of copying
    // the callback (it is set up again at every firing).
    struct HitSink {
        BulletController* controller = nullptr;
        void operator()(BulletHitInfo& hit) const;
    };
    struct GaugeSink {
        BulletController* controller = nullptr;
        void operator()() const;
    };

    Bullet();
    ~Bullet() override;
    Bullet(const Bullet&) = delete;
    Bullet& operator=(const Bullet&) = delete;

    void Awake() override;
    void OnDestroy() override;
    // The bullet manager steps every bullet in one batch (BulletBatch): the
    // engine's Update phase does not call this one by one.
    void Update() override;

    virtual BulletType GetBulletType() const = 0;
    void SetEvent(const CheckInCameraEvent& checkInCamera, const EnemyGetEvent& enemyGet);
    // The base keeps only the enemy-hit callback.
    virtual void SetEventUnit(const EnemyHitEvent& enemyHit, const UltimateGaugeEvent& ultimateGauge);
    virtual void SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                         eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill);
    virtual void OnFire(Unit* owner);
    // Once per frame while fired and not paused.
    virtual void OnUpdate();
    virtual void UpdateMove() {}
    // Follows the current path cursor; false when none is active.
    bool UpdateMovePath();
    virtual void UpdateScreenIn();
    virtual void UpdateScreenOut();
    virtual void UpdateCol();
    virtual void UpdateUltimateGauge() {}
    virtual void UpdateFirePos();
    virtual void UpdateTransform();
    // Whether any of this bullet's shapes touches any of the given ones.
    virtual bool OnColBulletTest(const std::vector<iColliderObject*>& colliders, eng::Vector3& hitPosition);
    // Whether OnColBulletTest of a bullet whose one shape this bound holds surely touches nothing,
    // having left the shapes' last results as it leaves them; false where it cannot tell (then
    // the test itself is asked). Overridden beside every OnColBulletTest.
    virtual bool SurelyMissesBound(const stColBound& bound) { return false; }
    virtual void OnSkillForHit(Skill* skill) {}
    // The ricochet skill redirects a bullet.
    virtual void OnChangeMove(const eng::Vector3& position, const eng::Vector3& direction);
    // The owner stopped: hits are no longer reported to it.
    virtual void OnUnitOwnerStop();
    // Not live; back to the object pool. A second end does nothing.
    virtual void OnEnd();
    virtual void PlayFireSound();
    virtual void StopFireSound() {}
    virtual float GetSpeed() const { return m_fOrgSpeed + m_fRanSpeed; }
    virtual eng::Vector3 GetBulletHeadPos() const { return GetPosition(); }

    void SetScale(float factor) override;
    using iObject::SetScale;
    // Base speed: the external speed when above 0, else the given one.
    void SetSpeed(float speed) {
        m_fOrgSpeed = m_fExternalSpeed > 0 ? m_fExternalSpeed : speed;
        m_bSpeedsKept = false;
    }
    // The skill's counter on this bullet, made with zero values when missing.
    SkillInfo* GetSkillInfo(int32_t skillIndex);
    void SetPause(bool pause) { m_bPause = pause; }

    float GetStartFireTime() const { return m_fStartFireTime; }
    const UnitList& GetHitUnit() const { return m_listHitUnit; }
    int32_t GetSkillIndex() const;
    bool IsActive() const { return m_bActive; }
    bool IsFire() const { return m_bFire; }
    bool IsPause() const { return m_bPause; }
    bool IsSubBullet() const { return m_bSubBullet; }
    bool IsInScreen() const { return m_bInScreen; }
    // Bullets with this many shapes or fewer have their bounds taken for the pair pre-test.
    static constexpr size_t kBoundedShapes = 4;
    using ShapeBoundList = std::array<stColBound, kBoundedShapes>;
    // The bounds of this bullet's shapes as they stand (one for each shape made so far, in order)
    // and their count; false, giving none, for a bullet with more shapes than the list holds.
    [[gnu::always_inline]] bool ShapeBounds(ShapeBoundList& out, size_t& count) const {
        // Every bullet template's: one plain sphere on the bullet's own transform.
        if (m_pLoneSphere) {
            const iColliderSphere& sphere = *m_pLoneSphere;
            out[0] = {sphere.GetPos(), sphere.m_fRadius};
            count = 1;
            return true;
        }
        return ShapeBoundsOfAny(out, count);
    }
    // Asks the memory for what a frame of this bullet reads in its own object (its lines after the
    // engine's, through the first cursor's), a few bullets ahead of the batch's pass (the objects
    // are spread over the heap; the batch asks for the transform's and sphere's lines itself).
    void PrefetchStep() const {
        const char* at = reinterpret_cast<const char*>(this) + kCacheLine;
        const char* last = reinterpret_cast<const char*>(&m_arrCursor);
        for (; at <= last; at += kCacheLine) __builtin_prefetch(at);
    }
    static constexpr size_t kCacheLine = 64;
    // Set up, fired and not ended.
    bool IsFlying() const { return m_bActive && m_bFire; }
    // Flying and running: what the batch steps.
    bool IsStepped() const { return IsFlying() && IsRunning(); }
    void OnRunningChanged() const override;
    // Whether the batch steps this firing in place (StepPlain) instead of through OnUpdate.
    bool IsSteppedInPlace() const { return m_bPlain; }
    uint32_t GetUseCount() const { return m_nUseCount; }
    const BulletInfo* GetBulletInfo() const { return m_BulletInfo; }
    BulletHitInfo& GetHitInfo() { return m_HitInfo; }
    const eng::Vector3& GetMoveDir() const { return m_vMoveDir; }
    const eng::Quaternion& GetFireRotation() const { return m_qtFireTarget; }
    float GetBulletSpeed() const { return m_fBulletSpeed; }
    Unit* GetUnitTarget() const { return m_UnitTarget.Get(); }
    Skill* GetSkill() const { return m_Skill; }

protected:
    friend class BulletBatch;
    friend class BulletAttacker;
    float DeltaTime() const;
    // The batch's step: Update, if the engine would call it now. Defined here: the batch's pass
    // calls it for every flying bullet.
    // The batch steps only running bullets (their flying bits say so: OnRunningChanged), with the
    // transform the batch keeps for this one.
    void StepInBatch(const BulletBatch::Pass& pass, eng::Transform& transform) {
        assert(IsRunning() && &transform == GetTransform());
        if (PlainReady())
            eng::Engine::Guard("Update", this, [this, &pass, &transform] { StepPlain(pass, transform); });
        else if (!m_bPlain)
            eng::Engine::Guard("Update", this, [this] { Bullet::Update(); });
    }
    // Active, fired, not paused and stepped in place: the first line's flags read as one word
    // (Bullet.cpp checks their places).
    bool PlainReady() const {
        static_assert(std::endian::native == std::endian::little);
        uint64_t flags;
        std::memcpy(&flags, reinterpret_cast<const unsigned char*>(this) + kCacheLine, sizeof(flags));
        // The bytes of m_bActive, m_bFire, m_bPause and m_bPlain, and the values they must hold.
        constexpr uint64_t kReadyMask = 0xff'00ff'ffff;
        constexpr uint64_t kReadyBits = 0x01'0000'0101;
        return (flags & kReadyMask) == kReadyBits;
    }
    // The common bullet's whole frame without its virtual calls (what OnUpdate runs for a
    // BulletNormal facing its direction), the screen test straight on the pass's rectangle when
    // the callback is the pass's manager's. For a bullet PlainReady says it is for.
    void StepPlain(const BulletBatch::Pass& pass, eng::Transform& transform);
    // Whether the unit is the last one this bullet hit.
    bool IsLastHit(const Unit* unit) const {
        return m_bHitSome && !m_listHitUnit.empty() && m_listHitUnit.front() == unit;
    }
    // The screen test of the pass for a bullet whose callback is its manager's, else the callback's.
    bool InPassScreen(const BulletBatch::Pass& pass, const BulletBatch::Pass::Edges& edges, float margin) const {
        if (m_pScreenOwner && m_pScreenOwner == pass.manager) return pass.screen && edges.Contains(m_vPos);
        return EventCheckInCamera && EventCheckInCamera(m_vPos, margin);
    }
    // Along the path, else straight on at the bullet speed within the file format's range.
    void MovePathOrStraight();
    // Whether the point is inside the camera rectangle grown by the margin.
    bool InScreen(const eng::Vector3& position, float margin) const;
    // The path direction turned by the fire rotation.
    const eng::Vector3& TurnedPathDir(const eng::Vector2& direction);
    // A move direction set other than to the kept turned direction (a redirection, a new firing):
    // the facing is no longer known to be the kept direction's.
    void DropFacedTurn() {
        if (m_eTurnKept == TurnKept::Faced) m_eTurnKept = TurnKept::Turned;
    }
    // Every change of the fire rotation goes here: it drops the kept turned direction.
    void SetFireRotation(const eng::Quaternion& rotation) {
        m_qtFireTarget = rotation;
        m_eTurnKept = TurnKept::None;
    }
    BulletPath& CursorAt(uint32_t i) { return i < kCursorsHeld ? m_arrCursor[i] : m_listCursor[i - kCursorsHeld]; }
    BulletPath* CurrentCursor() { return m_nCursor < m_nCursors ? &CursorAt(m_nCursor) : nullptr; }
    // Takes the shapes' records once they all exist (the shapes make them when they wake).
    void KeepShapes();
    // The i-th shape's record: the kept one, else asked of its component.
    iCollider* ShapeAt(size_t i) const;
    bool ShapeBoundsOfAny(ShapeBoundList& out, size_t& count) const;
    // What a pass of pair tests over an enemy list shares.
    struct PairTest {
        const EnemyShapes& table;
        // This bullet's shapes' bounds; `bounded` when it has few enough shapes to have them taken.
        std::span<const stColBound> bounds;
        const std::string& hitEffect;
        bool bounded;
        // Whether the table still copies the list, so its bounds are the shapes' bounds now.
        bool fresh;
    };
    // The common enemy bullet's pair test where the craft's side is one unit with one shape and
    // this bullet one plain sphere, inline in its frame: what UpdateCol does there, with the list
    // read from the unit register's lists instead of through the query and the side as the pass
    // keeps it. False, having changed nothing, where UpdateCol has to run (any other case, and a
    // bullet within the craft's bound).
    bool TestCraftAlone(const BulletBatch::Pass& pass);
    // The pass's record of the craft's side taken again for the list; whether it is such a side.
    static bool TakeCraftSide(PassCraftSide& side, const UnitList& enemies, int64_t frame);
    // The bound test of this bullet's one bound against the lone craft's side: true where it settled
    // the pair (the unit hit last, or a miss with the result cleared and the shields asked), false
    // where the exact test has to run. The craft's skills are asked through the pass's side when
    // there is one.
    bool SettleLoneCraft(const EnemyShapes::Lone& lone, Unit* unit, const stColBound& bound, PassCraftSide* side);
    // UpdateCol's pair tests once the enemy list is known.
    void TestEnemies(const UnitList& enemies);
    // Every unit of a longer list, through the grid where the table has one.
    void ColTestList(PairTest test, const UnitList& enemies);
    // One enemy's pair test and its outcome (the hit, or the craft's shields asked). True when a hit
    // or a shield test ran, after which the table may no longer copy the list.
    bool ColTestUnit(const PairTest& test, size_t index, Unit* unit);
    // The same once the bounds left the unit in reach (or could not tell): the exact tests.
    bool ColTestUnitExact(const PairTest& test, const EnemyShapes::Entry* entry, Unit* unit);
    // The craft's shields, for a bullet that touched none of its shapes; true when they were asked.
    bool AskShields(Unit* craft, bool bounded, std::span<const stColBound> bounds);
    // The craft's skills' full test of this bullet, which ends it when they stop it.
    void AskShieldsInFull(Unit* craft);
    // The exact tests of the unit's shapes against this bullet's, in order; the first touch gives the position.
    bool TouchesUnit(const Unit& unit, eng::Vector3& hitPosition);
    // The hit on a unit this bullet touched: the hit record, the hooks, the effect, the end when it is spent.
    void HitUnit(Unit* unit, const eng::Vector3& hitPosition, const std::string& hitEffect);
    // Tells the batch whether this bullet flies, after a change of active or fired.
    void UpdateFlying();
    // The enemy list the frame reads, after a change of the enemy query or of the side.
    void KeepEnemyList();
    // The object to the bullet's position and its shapes with it; with face, turned to its
    // direction as well.
    void PlaceTransform(bool face);
    // PlaceTransform(true) written out for the common bullet: one plain sphere on its own object,
    // under its pool's group and root that only move (anything else goes through PlaceTransform).
    // `turned` when the move direction was just set to the kept turned direction.
    void PlacePlain(bool turned, eng::Transform& transform);
    // Where the lone sphere's placement is PlacePlain's whole placement: the transform's held
    // position is the sphere's, equal bit for bit to what PlaceUnderTwoMovers would write, and the
    // facing stands.
    bool PlaceHeld(bool turned, iColliderSphere& sphere);
    // After PlacePlain's full placement, hands the transform's position to the sphere where it may.
    void HoldPlacement(eng::Transform& transform, iColliderSphere& sphere, const eng::Vector3& placedAt);
    // The batch's hint goes once the frame writes the transform again.
    void ForgetBatchHeld();
    // Turns the object to face the move direction, when it or the object's rotation changed.
    // `turned` as for PlacePlain: a direction the facing was already worked out from is not
    // compared again.
    void FaceMoveDir(eng::Transform& transform, bool turned);
    // The entry's fire effect at the fire position, on the attach point or the owner.
    void PlayFireEffect(Unit* owner, eng::Transform* attach);
    // The bullet speed from the speed and the owner's percentage (a path's step).
    void SetBulletSpeedFromSpeed();
    // StepPlain's speeds from the path's speed, kept for the frames after while it stays.
    void KeepPlainSpeeds(float pathSpeed);
    // Speed plus the owner's flat bullet-speed bonus and its percentage.
    void ApplyBulletSpeed(const Unit* owner);

    // A flying bullet's frame (its step, its pair test against the craft, its placement) and the
    // attacker's checks of its bullets read only the object's first four cache lines: the engine's
    // line (the running flags and the transform), then the three below, in the order a frame reads
    // them. The class is aligned to a line, so each group is one line wherever the object lies
    // (Bullet.cpp checks the offsets); what is set up once, read at a hit, at the end or only off
    // the common path (a bullet flying straight, a facing that changes) comes after.
    //
    // Line 1: the flags and counts the batch, the attacker and the cursor's pick ask first, and
    // what the frame recognises (the lone sphere, the enemy list, the screen test's owner).
    bool m_bActive = false;
    bool m_bFire = false;
    bool m_bPause = false;
    bool m_bInScreen = false;
    // Whether the batch may step this firing with StepPlain (set at the fire).
    bool m_bPlain = false;
    // Whether m_vTurned is the direction m_vTurnFrom turned by the fire rotation, and whether the
    // facing was last worked out from (or found equal to) that direction as it stands.
    enum class TurnKept : uint8_t { None, Turned, Faced };
    TurnKept m_eTurnKept = TurnKept::None;
    // Whether the base and bullet speeds are those StepPlain worked out from the path speed
    // m_nKeptPathSpeed (dropped by every other writer of them and by every change of active or
    // fired, so a new firing works them out again).
    bool m_bSpeedsKept = false;
    // Whether the enemy query is a unit register's, so m_pEnemyList is what it gives (SetEvent and
    // SetInfo keep the two).
    bool m_bEnemyListKept = false;
    uint32_t m_nKeptPathSpeed = 0;
    uint32_t m_nUseCount = 0;
    // Read with the flags by the attacker every frame until the bullet fires.
    float m_fStartFireTime = 0;
    // The path cursors of this firing, one per line in order, and the one followed now (none
    // once it reaches m_nCursors). The first lives in the object beside what the step reads
    // (the content's paths are one line), the rest in m_listCursor; all are set up again in
    // place at each firing: only a path longer than any before makes room.
    uint32_t m_nCursors = 0;
    uint32_t m_nCursor = 0;
    // Whether m_listHitUnit may hold a unit: set by every addition to it, dropped with the clear
    // of a new firing, so the frame's check of the last hit reads the list only after a hit.
    bool m_bHitSome = false;
    // Whether the transform holds its position in the lone sphere (Transform::Hold: the frame
    // places the sphere only; the transform clears it when anything else changes its placement),
    // and whether the batch was told so (it then does not ask memory for the transform's line).
    bool m_bPlacementHeld = false;
    bool m_bBatchKnowsHeld = false;
    // The one shape's sphere when this bullet has exactly one shape and it is a plain sphere on its
    // own transform (every bullet template's), else null: what the frame places and tests.
    iColliderSphere* m_pLoneSphere = nullptr;
    // The unit register's list the enemy query gives for this bullet's side (with m_bEnemyListKept).
    const UnitList* m_pEnemyList = nullptr;
    // The bullet manager whose screen test the screen callback is (none for any other callback).
    const void* m_pScreenOwner = nullptr;
    // The last path direction turned by the fire rotation, with what it was turned from (m_vTurned
    // on the next line): a bullet on a straight piece turns the same direction by the same
    // rotation every frame.
    eng::Vector2 m_vTurnFrom;

    // Line 2: the placement.
    eng::Vector3 m_vPos;
    eng::Vector3 m_vMoveDir;
    eng::Vector3 m_vFirePos;
    eng::Quaternion m_qtFireTarget = eng::Quaternion::identity();
    eng::Vector3 m_vTurned;

    // Line 3: the rotation the object was last turned to face, and the first path cursor (what its
    // step reads lies in this line; the rest of its fade, never read in a common frame, spills into
    // the next).
    eng::Quaternion m_qFaced;
    static constexpr uint32_t kCursorsHeld = 1;
    std::array<BulletPath, kCursorsHeld> m_arrCursor;

    // Read by a frame only off the common path: the direction the object was last turned to face
    // (compared only where the move direction is not the one the facing was worked out from), the
    // speed of a bullet flying straight, and the position at the last placement (for the bullets
    // that steer by it; the batch's in-place step, which only a plain BulletNormal takes, leaves it).
    eng::Vector3 m_vFacedDir;
    float m_fBulletSpeed = 0;
    eng::Vector3 m_vPrePos;
    // The units hit, the last one first (the common bullet holds at most that one).
    UnitList m_listHitUnit;
    // Read by a frame only while a speed fades (UpdateMovePath).
    float m_fOrgSpeed = 0;
    float m_fRanSpeed = 0;
    float m_fBulletSpeedPer = 0;
    float m_fExternalSpeed = 0;
    // Set up once per firing or per object, and read at hits and at the end.
    bool m_bSubBullet = false;
    // Whether m_arrShape holds the shapes' records (taken once the shapes exist).
    bool m_bShapesKept = false;
    UnitType m_eUnitType = UnitType::UT_None;
    MonsterType m_eMonType = MonsterType::MT_None;
    const BulletInfo* m_BulletInfo = nullptr;
    // The lists the enemy query reads, when it is a unit register's (else none).
    UnitHitTarget::EnemyListsOf m_enemyLists;
    std::vector<iColliderObject*> m_arrCollider;
    // The first shapes' own records, and for each the sphere placed on this bullet's own
    // transform (null for any other shape), so a step places and tests them without going
    // through their components.
    static constexpr size_t kShapesKept = kBoundedShapes;
    std::array<iCollider*, kShapesKept> m_arrShape{};
    std::array<iColliderSphere*, kShapesKept> m_arrSelfSphere{};
    EnemyGetEvent EventEnemyGet;
    // Read by bullets the batch does not step in place, and by the common one once outside the
    // screen's margin.
    CheckInCameraEvent EventCheckInCamera;
    // The path cursors past the ones held in the object.
    std::vector<BulletPath> m_listCursor;
    BulletHitInfo m_HitInfo;
    Skill* m_Skill = nullptr;

    UnitRef m_UnitOwner;
    UnitRef m_UnitTarget;
    eng::Ref<eng::Transform> m_tranAttach;
    ClassPoolManager<SkillInfo> m_poolSkillInfo;
    eng::Vector3 m_vFireOffset;
    eng::Vector3 m_vTargetPos;
    eng::Vector3 m_vFireDir;
    EnemyHitEvent EventEnemyHit;
    // The attacker that fired this bullet and counts it among its fired bullets still flying (set
    // while it is, and cleared whenever the attacker lets it go, so it is never stale), and the
    // bullet's slot in that attacker's list.
    BulletAttacker* m_pWaiter = nullptr;
    uint32_t m_nWaiterSlot = 0;
    // This bullet's slot in the batch. With the attacker, the record and the hit sink on one line:
    // what a bullet's end reads outside its first lines.
    uint32_t m_nBatchSlot;
    // The sink EventEnemyHit holds, when it is a controller's (none for any other callback).
    HitSink* m_pHitSink = nullptr;
    // The pool record this firing's object was taken with (none for a bullet set up otherwise):
    // its end hands the object back through it. Dropped at the end.
    PoolRecordNote m_PoolRecord;
};

// A handle an attacker keeps on one of its bullets: it reads as gone once the
// bullet ended and its object was set up again for someone else.
class BulletHandle {
public:
    BulletHandle() = default;
    explicit BulletHandle(Bullet* bullet) : m_bullet(bullet), m_nUseCount(bullet ? bullet->GetUseCount() : 0) {}
    Bullet* Get() const {
        Bullet* bullet = m_bullet.Get();
        return bullet && bullet->GetUseCount() == m_nUseCount ? bullet : nullptr;
    }
    // Live: still this firing's bullet and not ended.
    Bullet* GetLive() const {
        Bullet* bullet = Get();
        return bullet && bullet->IsActive() ? bullet : nullptr;
    }

private:
    eng::Ref<Bullet> m_bullet;
    uint32_t m_nUseCount = 0;
};
