/*
 * Carries the behaviour common to battle units: waking and pooled reuse, placement and facing,
 * shape tests, camera limits and animator access. Awake gathers the parts once per scene object;
 * InitInfo then resets the state for each use, and OnRelease ends that use and hands the object
 * back to its pool. Every placement goes through SetPosition, which also brings the hit shapes
 * along, and every turn through SetDirection, which also informs the drop shadow. Hits and deaths
 * are passed on through overloads and callbacks that the owner supplies.
 */
#include "Script/Game/Unit/Unit.h"

#include <cmath>

#include "Script/Common/GlobalFunction.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Hit/BulletHitInfo.h"
#include "Script/Game/Skill/SkillBlockReach.h"
#include "Script/Game/Unit/ShadowUnit.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"
#include "framework/ui/AnimationEvent.h"
#include "platform/Animation.h"

void Unit::Awake() {
    iObject::Awake();
    // Drawn once per scene object: a pooled unit keeps its id through every reuse.
    m_CUID = GlobalFunction::GetCreateCUID();
    // CreateInfo runs ahead of GatherParts, so on the first wake it cannot use the shapes,
    // animator or event relay yet.
    CreateInfo();
    GatherParts();
}

void Unit::GatherParts() {
    m_arrColObj = sceneObject()->GetComponentsInChildren<iColliderObject>(true);
    // The sphere pointers kept by KeepShapes belong to the old list, so clearing the flag makes
    // the next SetPosition work them out again.
    m_bShapesKept = false;
    m_ani = GetComponent<eng::Animator>();
    m_aniEvent = GetComponent<AnimationEvent>();
}

// Replaces all four callbacks at once; an empty function passed for any of them clears the earlier
// one.
void Unit::SetEvent(HitEvent evtHit, DeadEvent evtDead, UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit) {
    EventHit = std::move(evtHit);
    EventDead = std::move(evtDead);
    EventGetAllyUnit = std::move(evtGetAllyUnit);
    EventGetEnemyUnit = std::move(evtGetEnemyUnit);
}

void Unit::InitInfo(GameCameraControl* camera, GameModeType mode) {
    // Cleared first, so the SetDirection below finds no shadow to inform. The shadow for this use
    // has to be attached after InitInfo.
    m_ShadowUnit = nullptr;
    m_CameraCtl = camera;
    m_eGameModeType = mode;
    SetPosition({0, 10, 0});
    SetDirection({0, -1, 0});
    SetScale(1.0f);
    InitState();
}

void Unit::InitState() {
    // Has to be set before the OnPause call below, which changes the pause flag only on a unit
    // that is both active and ready.
    m_bReady = true;
    m_bDead = false;
    m_bDestroy = false;
    OnPause(false);
}

// Both struct overloads just unpack their fields into the longer OnHit, so the two kinds of hit
// meet in one place.
bool Unit::OnHit(const UnitDamage& damage) {
    return OnHit(damage.attackerType, damage.attackerRank, damage.value, damage.critical, damage.armorPiercing,
                 damage.showHud);
}

bool Unit::OnHit(UnitType attackerType, MonsterType attackerRank, const BulletHitInfo& hit) {
    return OnHit(attackerType, attackerRank, hit.m_fHitValue, hit.m_bCritical, hit.m_bApBullet, hit.m_bHUDShow);
}

void Unit::OnDead() {
    // Set before the callback, so a handler that looks at the unit already finds it dead.
    m_bDead = true;
    if (EventDead) EventDead(this);
}

void Unit::OnPause(bool pause) {
    if (m_bActive && m_bReady) m_bPause = pause;
}

void Unit::OnRelease() {
    // The drop shadow goes back with the unit.
    if (m_ShadowUnit) m_ShadowUnit->OnRelease();
    m_ShadowUnit = nullptr;
    // A unit without a pool name is not handed back to any pool, but it still becomes inactive and
    // its use count still rises.
    if (!m_strPoolName.empty())
        if (PoolGroup* group = ObjectPoolManager::GroupOf(m_strPoolName, m_poolNote, false))
            group->PopUseResource(sceneObject());
    m_bActive = false;
    // The object may come back as another unit at the same address; a count noted before the
    // release no longer matches, which tells the two uses apart.
    ++m_nUseCount;
}

// True means only that a block cannot be ruled out, and that is also the answer when there is no
// reach to ask.
bool Unit::MaySkillBlock(std::span<const stColBound> bullet) {
    const SkillBlockReach* reach = SkillReach();
    return !reach || reach->MayBlock(bullet);
}

// Tries every own shape against every enemy shape and stops at the first hit, so hitPosition is
// meaningful only when the result is true. Where either collider is missing, the bounds check is
// skipped and the pair goes straight to the exact test.
bool Unit::OnColTest(const std::vector<iColliderObject*>& enemy, eng::Vector3& hitPosition) {
    for (iColliderObject* own : m_arrColObj) {
        iCollider* mine = own->GetCollider();
        const stColBound mineBound = mine ? mine->GetBound() : stColBound{};
        for (iColliderObject* other : enemy) {
            const iCollider* theirs = other->GetCollider();
            // Bounds apart, the exact test cannot hit: it would only clear the own shape's mark.
            if (mine && theirs && !mineBound.MayTouch(theirs->GetBound())) {
                mine->m_bCol = false;
                continue;
            }
            eng::Vector3 direction;
            float length = 0;
            if (own->ColTestActorCollider(theirs, direction, hitPosition, length)) return true;
        }
    }
    return false;
}

// Keeps a direct pointer for each shape that PlainOn accepts as a sphere on the unit's own
// transform; the others stay null and are updated the general way. The flag is set only once the
// whole list has been seen, so a half-filled array is never used. More shapes than the array holds
// leave the flag false, and each placement then updates them all the general way.
void Unit::KeepShapes() {
    m_arrSelfSphere.fill(nullptr);
    if (m_arrColObj.size() > kShapesKept) return;
    for (size_t i = 0; i < m_arrColObj.size(); ++i) {
        iColliderObject* own = m_arrColObj[i];
        if (!own->GetCollider()) return;  // not awake yet: asked again at the next placement
        m_arrSelfSphere[i] = iColliderSphereObject::PlainOn(*own, GetTransform());
    }
    m_bShapesKept = true;
}

void Unit::SetPosition(const eng::Vector3& position) {
    // Under parents that only move (the pool roots), the position is placed and read back in one
    // walk, and the world rotation is the object's own.
    eng::Vector3 placed;
    // A pooled unit's chain (its group and the pool root) is placed inline, any other by the walk.
    const bool movers = m_tran->PlaceUnderTwoMovers(position, placed) || m_tran->PlaceAmongMovers(position, placed);
    // The fallback for other parent chains; placed holds nothing usable in that case.
    if (!movers) iObject::SetPosition(position);
    m_vPos = position;
    if (!m_bShapesKept) KeepShapes();
    if (!m_bShapesKept) {
        for (iColliderObject* shape : m_arrColObj) shape->OnUpdate();
        return;
    }
    // A null entry takes the shape's own update. A kept sphere is given the transform directly:
    // the position just read back and the local rotation under moving parents, or the full world
    // values otherwise.
    for (size_t i = 0; i < m_arrColObj.size(); ++i) {
        iColliderSphere* sphere = m_arrSelfSphere[i];
        if (!sphere)
            m_arrColObj[i]->OnUpdate();
        else if (movers)
            sphere->OnUpdate(placed, m_tran->localRotation());
        else
            sphere->OnUpdate(m_tran->position(), m_tran->rotation());
    }
}

void Unit::SetDirection(const eng::Vector3& direction) {
    m_vDir = direction;
    // The object's transform as the wake kept it (not read through the scene object each frame).
    eng::Transform* tran = m_tran ? m_tran : transform();
    m_facing.Face(*tran, direction);
    // Comes after Face because the shadow copies the rotation the transform has now; told earlier,
    // it would pair the new direction with the old rotation.
    if (m_ShadowUnit && m_tran) m_ShadowUnit->NoteUnitFaced(this, direction, *m_tran);
}

void Unit::SetWarp(const eng::Vector3& position, const eng::Vector3& direction) {
    SetPosition(position);
    SetDirection(direction);
}

void Unit::SetScale(float factor) {
    iObject::SetScale(factor);
    // The shapes are told the factor separately from the object itself.
    for (iColliderObject* shape : m_arrColObj) shape->SetScale(factor);
}

// Without a camera both half sizes are 0.
float Unit::GetCameraHalfWidth() const { return m_CameraCtl ? m_CameraCtl->GetCameraHalfWidth() : 0.0f; }
float Unit::GetCameraHalfHeight() const { return m_CameraCtl ? m_CameraCtl->GetCameraHalfHeight() : 0.0f; }

bool Unit::CheckInCamera(const eng::Vector3& position) const {
    return m_CameraCtl && m_CameraCtl->GetCameraRectPoint().CheckInRect(position, 1.0f);
}

// Keeps the unit's whole radius inside screen edges at plus and minus the half width. With half
// width 2.8125 and radius 0.4, x 2.6 would reach 3.0 and is pulled back to 2.4125, x -2.6 becomes
// -2.4125, and x 1 stays.
eng::Vector3 Unit::ColCameraWidth(eng::Vector3 v) const {
    const float r = m_fUnitRadius;
    const float w = GetCameraHalfWidth();
    if (v.x < 0 && w < std::fabs(v.x - r))
        v.x = r - w;
    else if (v.x >= 0 && w < v.x + r)
        v.x = w - r;
    return v;
}

// The same limit for y: with half height 5 and radius 0.4, y -4.8 would reach -5.2 and becomes
// -4.6.
eng::Vector3 Unit::ColCameraHeight(eng::Vector3 v) const {
    const float r = m_fUnitRadius;
    const float h = GetCameraHalfHeight();
    if (v.y < 0 && h < std::fabs(v.y - r))
        v.y = r - h;
    else if (v.y >= 0 && h < v.y + r)
        v.y = h - r;
    return v;
}

// True says only that there was an animator to pass the trigger to, not that a clip started.
bool Unit::OnAnimatorPlay(const std::string& trigger) {
    if (!m_ani) return false;
    m_ani->SetTrigger(trigger);
    return true;
}

// The argument's type picks the overload: passing 1 sets an integer parameter, passing true a bool
// one.
bool Unit::OnAnimatorPlay(const std::string& name, int value) {
    if (!m_ani) return false;
    m_ani->SetInteger(name, value);
    return true;
}

bool Unit::OnAnimatorPlay(const std::string& name, bool value) {
    if (!m_ani) return false;
    m_ani->SetBool(name, value);
    return true;
}

void Unit::SetAnimatorSpeed(float speed) {
    if (m_ani) m_ani->SetSpeed(speed);
}

bool Unit::IsAnimatorPlay(const std::string& clip) const { return m_ani && m_ani->currentClipName() == clip; }

void Unit::AddEventOnce(const std::string& eventName, std::function<void()> callback) {
    // On an object without an AnimationEvent the callback is dropped and never runs, so nothing
    // essential should wait on it there.
    if (m_aniEvent) m_aniEvent->AddEventOnce(eventName, AniCallback(std::move(callback)));
}
