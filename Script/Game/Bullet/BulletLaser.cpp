/*
 * Draws a growing beam and deals repeated hits to the units it touches, with a player version that
 * can ricochet from unit to unit. SetInfo resets a pooled beam to its template shape, OnFire
 * places it, UpdateMove lengthens it and UpdateCol gathers touched units for the periodic hits. In
 * a ricochet the first beam is the head: it owns the list of chained beams, which report their
 * touches and misses back to it through callbacks. Lengths are local to the object, so world
 * distances are converted by its scale.
 */
#include "Script/Game/Bullet/BulletLaser.h"

#include <algorithm>
#include <cmath>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"
#include "framework/ui/AudioManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/UI.h"

namespace {

const eng::Vector3 kDown{0, -1, 0};

eng::Quaternion RotZ(float degrees) { return eng::Quaternion::AngleAxis(degrees, eng::Vector3::forward()); }

// Null when there is no transform, no scene object or no Unit on it.
Unit* UnitOf(eng::Transform* transform) {
    return transform && transform->sceneObject() ? transform->sceneObject()->GetComponent<Unit>() : nullptr;
}

}  // namespace

// ---- the plain beam ------------------------------------------------------------------------

void BulletLaser::Awake() {
    Bullet::Awake();
    m_listColUnitOrg.reserve(kReservedTargets);
    m_listColUnit.reserve(kReservedTargets);
    m_HitPeriodic.Reserve(kReservedTargets);
}

void BulletLaser::TakeTemplateShape() {
    // Taken once per object, before the first ApplyShape overwrites the sprite and collider; a
    // later reading would take a grown beam for the template.
    if (m_bTemplateTaken) return;
    m_bTemplateTaken = true;
    if (m_sprite) {
        if (m_sprite->HasDrawSize()) {
            m_vSpriteSizeOrg = m_sprite->drawSize();
        } else if (const eng::Sprite* sprite = m_sprite->sprite()) {
            // A sprite 200 high at 100 pixels per unit gives a length of 2; a value of zero or
            // less counts as 100, which also avoids dividing by zero.
            const float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100.0f;
            m_vSpriteSizeOrg = sprite->size() * (1.0f / ppu);
        }
    }
    if (m_colliderMain) m_vColliderSizeOrg = {m_colliderMain->m_P2.m_vOffset.x, m_colliderMain->m_P2.m_vOffset.y};
    m_HitPeriodic.SetEvent([this](Unit* unit) { OnHit(unit); });
}

void BulletLaser::SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                          eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill) {
    Bullet::SetInfo(owner, info, target, targetPos, attach, offset, externalSpeed, skill);
    TakeTemplateShape();
    // A pooled beam starts from its template's length, never from where its last use ended.
    m_vSpriteSize = m_vSpriteSizeOrg;
    m_vColliderSize = m_vColliderSizeOrg;
    // The full camera height, twice the half height, is the limit for the beam's length in
    // UpdateMove.
    m_fCameraHeight = owner ? 2 * owner->GetCameraHalfHeight() : 0.0f;
    m_HitPeriodic.SetInfo(kHitPeriod);
    m_listColUnitOrg.clear();
    m_listColUnit.clear();
    // A beam fired with an attach transform turns with it until SetFireDir fixes its direction.
    m_bFireDirFromAttach = attach != nullptr;
    m_vFireOffset = offset;
    if (m_Skill) {
        // Once: the value holds for every hit of the beam.
        m_Skill->OnApplySkillPrivateToBullet(m_HitInfo);
        // The value changed by the skill also becomes the base, because later hits start again
        // from the base value.
        m_HitInfo.m_fOrgHitValue = m_HitInfo.m_fHitValue;
    }
}

void BulletLaser::OnFire(Unit* owner) {
    m_bInScreen = false;
    m_bFire = true;
    UpdateFlying();
    const BulletInfo& info = *m_BulletInfo;
    eng::Transform* attach = m_tranAttach.Get();
    SetFireRotation(eng::Quaternion::identity());
    if (attach) {
        UpdateFirePos();
    } else {
        // Without an attach transform the beam takes its start and direction here once, and
        // UpdateFirePos leaves them alone afterwards.
        const eng::Vector3 base = owner ? owner->GetPosition() : eng::Vector3::zero();
        m_vFirePos =
            base + eng::Vector3{info.m_vOffsetPos.x + m_vFireOffset.x, info.m_vOffsetPos.y + m_vFireOffset.y, 0};
        m_vFireDir = owner ? owner->GetAttackDir() : kDown;
    }
    m_vMoveDir = m_vFireDir;
    // Drawn like every bullet's, so the random sequence stays the same; a beam does not spread.
    (void)eng::Random().Range(info.m_fRanMinAngle, info.m_fRanMaxAngle);
    // Only the first path entry counts for a beam: its angle turns the fire direction, and its
    // speed applies unless a positive external speed replaces it.
    if (!info.m_listBulletPathInfo.empty()) {
        const BulletPathInfo& first = *info.m_listBulletPathInfo.front();
        SetFireRotation(RotZ(first.m_fAngle));
        m_vMoveDir = m_qtFireTarget * m_vFireDir;
        m_fOrgSpeed = m_fExternalSpeed > 0 ? m_fExternalSpeed : first.m_fMoveSpeed;
    }
    PlayFireEffect(owner, attach);
    ApplyBulletSpeed(owner);
    sceneObject()->SetActive(true);
    // The position must be set before ApplyShape, which ends by moving the object to m_vPos.
    m_vPrePos = m_vPos = m_vFirePos;
    ApplyShape();
    UpdateTransform();
    PlayFireSound();
}

void BulletLaser::UpdateFirePos() {
    eng::Transform* attach = m_tranAttach.Get();
    if (!attach) return;
    const BulletInfo& info = *m_BulletInfo;
    const eng::Vector3 local{info.m_vOffsetPos.x + m_vFireOffset.x, info.m_vOffsetPos.y + m_vFireOffset.y,
                             m_vFireOffset.z};
    // The offset turns with the attach transform, so the muzzle stays at the same spot on a
    // rotating unit.
    m_vFirePos = attach->position() + attach->rotation() * local;
    // After SetFireDir this is skipped: the start still follows the transform, but the aim stays
    // as given.
    if (m_bFireDirFromAttach) {
        m_vFireDir = attach->rotation() * kDown;
        m_vMoveDir = m_qtFireTarget * m_vFireDir;
    }
}

float BulletLaser::CapsuleRadius() const { return m_colliderMain ? m_colliderMain->m_fRadius : 0.0f; }

float BulletLaser::ObjectScale() const {
    const float scale = m_BulletInfo ? m_BulletInfo->m_fScale : 1.0f;
    // A scale of zero or less counts as 1, so UpdateCol can divide by the result.
    return scale > 0 ? scale : 1.0f;
}

Unit* BulletLaser::AttachUnit() const { return UnitOf(m_tranAttach.Get()); }

void BulletLaser::UpdateMove() {
    UpdateFirePos();
    m_vPos = m_vFirePos;
    // The beam points along local -y: the collider's end moves to a more negative y while the
    // sprite's length grows as a positive number.
    const float step = std::fabs(m_fBulletSpeed * DeltaTime());
    const eng::Vector2 far{m_vColliderSize.x, m_vColliderSize.y - step};
    // The two limits differ. With a camera height of 10, a radius of 0.3 and a step of 0.2, a
    // collider end at -9.9 stays there because 10.1 is too long, while a sprite length of 10.5 is
    // cut to 10.6.
    if (far.magnitude() <= m_fCameraHeight) m_vColliderSize = far;
    m_vSpriteSize.y = std::min(m_vSpriteSize.y + step, m_fCameraHeight + 2 * CapsuleRadius());
    ApplyShape();
}

void BulletLaser::ApplyShape() {
    if (m_sprite) m_sprite->SetDrawSize(m_vSpriteSize);
    // With a head transform the beam's end is carried by moving that head; the collider's end
    // point is written only when there is none.
    if (m_tranHead) {
        eng::Vector3 head = m_tranHead->localPosition();
        head.y = -m_vSpriteSize.y;
        m_tranHead->SetLocalPosition(head);
    } else if (m_colliderMain) {
        m_colliderMain->SetOffsetP2({m_vColliderSize.x, m_vColliderSize.y, 0});
    }
    UpdateTransform();
}

void BulletLaser::UpdateTransform() {
    iObject::SetPosition(m_vPos);
    const float lengthSq = m_vMoveDir.x * m_vMoveDir.x + m_vMoveDir.y * m_vMoveDir.y;
    // A direction shorter than about 0.00001 has no usable angle, so the last rotation stays.
    if (lengthSq >= 1e-10f) SetEulerAngles(GlobalFunction::ConvertDirection2D(m_vMoveDir));
    // The shapes are refreshed after the move, so the collision tests that follow see the new
    // place.
    for (iColliderObject* shape : m_arrCollider) shape->OnUpdate();
    m_vPrePos = m_vPos;
}

void BulletLaser::UpdateCol() {
    CollectTouchedUnits();
    // The gathered units are handed over before time advances, so the periodic hits work on this
    // frame's touches.
    m_HitPeriodic.OnUpdatePeriodicHitUser(m_listColUnit);
    m_HitPeriodic.OnUpdate(DeltaTime());
}

void BulletLaser::CollectTouchedUnits() {
    m_listColUnitOrg.clear();
    m_listColUnit.clear();
    Unit* owner = m_UnitOwner.Get();
    const UnitList* enemies = owner ? owner->GetEnemyUnit() : nullptr;
    // The owner's enemy list comes first; the event supplies one by unit type when the owner is
    // gone or has no list.
    if (!enemies && EventEnemyGet) enemies = EventEnemyGet(m_eUnitType);
    if (enemies && m_colliderMain) {
        const Unit* attached = AttachUnit();
        const size_t count = enemies->size();
        // The size is read again on each pass, so a list that shrinks during the loop is not read
        // past its end.
        for (size_t i = 0; i < count && i < enemies->size(); ++i) {
            Unit* unit = (*enemies)[i];
            // The unit the beam is attached to is left out, so a chained beam does not hit the
            // unit it springs from.
            if (!unit || unit == attached || !unit->IsHitable()) continue;
            eng::Vector3 direction, hitPosition;
            float length = 0;
            for (iColliderObject* own : unit->GetColliderObject()) {
                if (own && own->ColTestActorCollider(m_colliderMain->GetCollider(), direction, hitPosition, length)) {
                    m_listColUnitOrg.push_back(unit);
                    m_listColUnit.push_back(unit);
                    // One touching collider is enough; without the break a unit with several would
                    // be listed several times.
                    break;
                }
            }
        }
    }
}

void BulletLaser::OnHit(Unit* unit) {
    if (!unit) return;
    unit->OnHit(m_eUnitType, m_eMonType, m_HitInfo.m_fHitValue, m_HitInfo.m_bCritical, false, true);
    const std::string& effect = m_BulletInfo->m_strHitEffect;
    if (!effect.empty())
        EffectPoolManager::AddEffectParticle(effect, unit->GetPosition(), eng::Quaternion::identity(), "");
}

bool BulletLaser::OnColBulletTest(const std::vector<iColliderObject*>& colliders, eng::Vector3& hitPosition) {
    if (!m_colliderMain) return false;
    for (iColliderObject* other : colliders) {
        eng::Vector3 direction;
        float length = 0;
        // The first touching shape ends the test and leaves its point in hitPosition.
        if (other && m_colliderMain->ColTestActorCollider(other->GetCollider(), direction, hitPosition, length))
            return true;
    }
    return false;
}

bool BulletLaser::SurelyMissesBound(const stColBound& bound) {
    // OnColBulletTest finds nothing without a main shape.
    iCollider* shape = m_colliderMain ? m_colliderMain->GetCollider() : nullptr;
    if (!shape) return true;
    // False means only that a miss is not certain, so the caller still has to run the exact test.
    // Shapes other than a capsule get that answer at once.
    if (shape->GetColliderType() != ColliderType::CT_Capsule) return false;
    auto* beam = static_cast<iColliderCapsule*>(shape);
    if (!beam->SurelyApart(bound.m_vCentre, bound.m_fRadius)) return false;
    // The exact test is skipped on this answer, so the shape is marked as not colliding here.
    beam->m_bCol = false;
    return true;
}

void BulletLaser::OnEnd() {
    // An inactive beam has nothing left to end, so repeated calls do no harm to a beam back in the
    // pool.
    if (!m_bActive) return;
    m_HitPeriodic.End();
    m_listColUnitOrg.clear();
    m_listColUnit.clear();
    Bullet::OnEnd();
}

void BulletLaser::PlayFireSound() {
    if (!m_BulletInfo || m_BulletInfo->m_strFireSound.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlay(m_BulletInfo->m_strFireSound, true, false);
}

void BulletLaser::StopFireSound() {
    if (!m_BulletInfo || m_BulletInfo->m_strFireSound.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundStop(m_BulletInfo->m_strFireSound);
}

eng::Vector3 BulletLaser::GetBulletHeadPos() const {
    if (m_tranHead) return m_tranHead->position();
    // The length is local and the result is in world space: a length of 3 at scale 2 puts the end
    // 6 units from the origin.
    return GetPosition() + m_vMoveDir * (m_vSpriteSize.y * ObjectScale());
}

// ---- the player's beam ------------------------------------------------------------------------

void BulletLaserPlayer::SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                                eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill) {
    // The base runs first; then everything from an earlier use is dropped, including chained beams
    // still listed. The beam begins as a head with index 1 and one second to live, which
    // OnUpdateRefreshUseTime can extend.
    BulletLaser::SetInfo(owner, info, target, targetPos, attach, offset, externalSpeed, skill);
    EndChain();
    m_bChain = false;
    m_SkillForHit = nullptr;
    m_fUseTime = 1;
    m_nLaserIndex = 1;
    m_UnitNearMonster = UnitRef();
    m_FrontBeam = BulletHandle();
    m_listHitUnit.clear();
}

void BulletLaserPlayer::SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                                eng::Transform* attach, const eng::Vector3& offset, int32_t laserIndex,
                                BulletLaserPlayer* front, double ricochetFactor, float externalSpeed, Skill* skill) {
    // This call resets the index and the front beam, so both are set only after it.
    SetInfo(owner, info, target, targetPos, attach, offset, externalSpeed, skill);
    m_nLaserIndex = laserIndex;
    m_FrontBeam = BulletHandle(front);
    if (laserIndex >= 2) {
        // Beams from index 2 on deal a reduced whole number: a base of 150 with a factor of 0.25
        // gives 37.5, cut to 37. Base and current value are set together so that the next hit does
        // not return to the full value.
        const auto value = static_cast<float>(std::trunc(m_HitInfo.m_fOrgHitValue * ricochetFactor));
        m_HitInfo.m_fOrgHitValue = value;
        m_HitInfo.m_fHitValue = value;
    }
}

void BulletLaserPlayer::SetEventLaserPlayer(RicochetEvent ricochet, NoHitEvent noHit) {
    EventEnemyHitForRicochet = std::move(ricochet);
    EventNoHitForRicochet = std::move(noHit);
}

void BulletLaserPlayer::UpdateFirePos() { BulletLaser::UpdateFirePos(); }

void BulletLaserPlayer::UpdateCol() {
    CollectTouchedUnits();
    // The nearest touched unit, by distance from the beam's origin; ties keep the earlier one.
    Unit* nearest = nullptr;
    float best = 0;
    for (Unit* unit : m_listColUnitOrg) {
        const eng::Vector3 d = unit->GetPosition() - GetPosition();
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        if (!nearest || distance < best) {
            nearest = unit;
            best = distance;
        }
    }
    m_UnitNearMonster = UnitRef(nearest);
    if (nearest) {
        // Sprite and collider sizes are local: a unit 6 away at scale 2 stops the beam at length
        // 3.
        const float local = best / ObjectScale();
        m_vColliderSize = {0, -local};
        m_vSpriteSize.y = std::min(local, m_fCameraHeight + 2 * CapsuleRadius());
        ApplyShape();
        m_listHitUnit.clear();
        // The beam's own unit goes first, followed by the units of the beam in front. Since that
        // list already holds those further ahead, the search for the next target can pass over the
        // whole chain up to this beam.
        m_listHitUnit.push_back(nearest);
        m_bHitSome = true;
        if (Bullet* front = m_FrontBeam.GetLive())
            m_listHitUnit.insert(m_listHitUnit.end(), front->GetHitUnit().begin(), front->GetHitUnit().end());
    }
    // The repeat hits run after the beam found its nearest unit, so a ricochet
    // hand-off on this frame's first hit already knows where the beam stops.
    m_HitPeriodic.OnUpdatePeriodicHitUser(m_listColUnit);
    m_HitPeriodic.OnUpdate(DeltaTime());
    // A hit can end the beam through its callbacks, and an ended beam must not go on to extend a
    // chain.
    if (!m_bActive) return;

    // A chained beam has callbacks and reports to its head; a head has none and calls its own
    // handlers, extending the chain only once OnSkillForHit has given it a skill.
    if (Unit* touched = m_UnitNearMonster.Get()) {
        if (EventEnemyHitForRicochet)
            EventEnemyHitForRicochet(this, touched);
        else if (m_SkillForHit)
            OnRicochet(this, touched);
    } else if (EventNoHitForRicochet) {
        EventNoHitForRicochet(this);
    } else {
        OnNoHit(this);
    }
    // The ricochet handlers can end this beam too, so the timer must not run on afterwards.
    if (!m_bActive) return;

    m_fUseTime -= DeltaTime();
    if (m_fUseTime <= 0) {
        EndChain();
        m_listHitUnit.clear();
        OnEnd();
    }
}

void BulletLaserPlayer::OnHit(Unit* unit) {
    if (!unit) return;
    // As a flying bullet's hit: the record names the unit and starts from the base value.
    m_HitInfo.OnStartHit(unit);
    // The event gets the record by reference before damage is dealt, so a skill can still change
    // the value that BulletLaser::OnHit uses.
    if (EventEnemyHit) EventEnemyHit(m_HitInfo);
    // The event may have ended the beam, in which case the damage is dropped.
    if (m_bActive) BulletLaser::OnHit(unit);
}

void BulletLaserPlayer::OnSkillForHit(Skill* skill) {
    // The hand-off happens once; later hits find the chain already running.
    if (!skill || m_SkillForHit || m_nLaserIndex != 1) return;
    m_SkillForHit = skill;
    EndChain();
    // OnRicochet returns at once unless both the skill and this flag are set, so they come before
    // the call.
    m_bChain = true;
    Unit* touched = m_UnitNearMonster.Get();
    // If no nearest unit is known, the unit of the current hit serves as the starting point.
    if (!touched) touched = m_HitInfo.m_unitHit;
    OnRicochet(this, touched);
}

void BulletLaserPlayer::DropEndedBeams() {
    // A beam that ended by itself (off screen) takes the rest of the chain with it, so indices stay in step.
    for (size_t i = 0; i < m_listBulletLaserPlayer.size(); ++i) {
        if (m_listBulletLaserPlayer[i].Get()) continue;
        for (size_t j = i + 1; j < m_listBulletLaserPlayer.size(); ++j)
            if (BulletLaserPlayer* beam = m_listBulletLaserPlayer[j].Get()) beam->OnEnd();
        // With three chained beams and the second one ended, the third is ended as well and only
        // the first entry stays.
        m_listBulletLaserPlayer.resize(i);
        return;
    }
}

// Runs on the head for a touch by any beam of the chain. It looks for the next enemy near that
// beam's end, creates the following beam if needed, and aims it from the touched unit to the
// enemy.
void BulletLaserPlayer::OnRicochet(BulletLaserPlayer* beam, Unit* touched) {
    if (!m_bChain || !m_SkillForHit || !beam || !touched) return;
    const qlData::rtDataSkill* row = m_SkillForHit->GetDataSkill();
    Unit* owner = m_UnitOwner.Get();
    if (!row || !owner) return;
    DropEndedBeams();
    const UnitList* enemies = owner->GetEnemyUnit();
    // The search starts at the beam's end, reaches m_dValue2 far and leaves out the units the beam
    // has listed as hit.
    Unit* next = enemies ? GlobalFunction::GetFindNearPointUnit(*enemies, beam->GetBulletHeadPos(),
                                                                static_cast<float>(row->m_dValue2), &beam->GetHitUnit())
                         : nullptr;
    if (!next) {
        OnNoHit(this);
        return;
    }
    // The beam after index n sits at list position n - 1, so the head with index 1 leads to entry
    // 0, which holds index 2. A list shorter than n means that beam does not exist yet.
    const auto index = static_cast<size_t>(std::max(beam->GetLaserIndex(), 1));
    BulletLaserPlayer* chained = nullptr;
    if (m_listBulletLaserPlayer.size() < index) {
        // The row's m_nValue1 limits the chained beams; the head is not counted.
        if (static_cast<int64_t>(m_listBulletLaserPlayer.size()) >= row->m_nValue1) return;
        ObjectPoolManager* pool = ObjectPoolManager::Instance();
        eng::SceneObject* object = pool ? pool->CreateObject(m_BulletInfo->m_strPrefab) : nullptr;
        if (!object) return;
        chained = object->GetComponent<BulletLaserPlayer>();
        if (!chained) {
            // An object without the needed component goes straight back to the pool under the same
            // prefab name.
            pool->SubObjectResource(object, m_BulletInfo->m_strPrefab);
            return;
        }
        chained->SetEvent(EventCheckInCamera, EventEnemyGet);
        // A chain beam's hits reach no skill; a pooled object may still hold an earlier owner's callback.
        chained->SetEventUnit(nullptr, nullptr);
        chained->SetEventLaserPlayer([this](BulletLaserPlayer* b, Unit* u) { OnRicochet(b, u); },
                                     [this](BulletLaserPlayer* b) { OnNoHit(b); });
        // The owner's transform is only a starting place: SetFireDir below attaches the beam to
        // the touched unit.
        chained->SetInfo(owner, m_BulletInfo, nullptr, eng::Vector3::zero(), owner->GetTransform(),
                         eng::Vector3::zero(), beam->GetLaserIndex() + 1, beam, row->m_dValue1, m_fExternalSpeed,
                         nullptr);
        chained->OnFire(owner);
        m_listBulletLaserPlayer.push_back({BulletHandle(chained)});
    } else {
        // An existing beam is aimed again on each reported touch, so it follows units that move.
        chained = m_listBulletLaserPlayer[index - 1].Get();
        if (!chained) return;
    }
    // The beam reaches from the unit it is attached to toward its next target.
    eng::Vector3 direction = next->GetPosition() - touched->GetPosition();
    direction.z = 0;
    const float length = direction.magnitude();
    // Two units at the same spot give no direction, so the beam keeps its last aim.
    if (length < 1e-5f) return;
    chained->SetFireDir(touched->GetTransform(), direction * (1.0f / length));
}

// Ends the beams behind the one that hit nothing. With indices 2, 3 and 4 in the list, a miss by 2
// ends 4 and then 3 and keeps 2. Entries whose beam is already gone are removed as well.
void BulletLaserPlayer::OnNoHit(BulletLaserPlayer* beam) {
    if (!beam) return;
    for (size_t i = m_listBulletLaserPlayer.size(); i-- > 0;) {
        BulletLaserPlayer* chained = m_listBulletLaserPlayer[i].Get();
        if (chained && chained->GetLaserIndex() <= beam->GetLaserIndex()) continue;
        if (chained) {
            // The ended beam's unit leaves the head's hit list, so it can be chosen as a target
            // again.
            if (Unit* near = chained->GetNearHitUnit())
                m_listHitUnit.erase(std::remove(m_listHitUnit.begin(), m_listHitUnit.end(), near), m_listHitUnit.end());
            chained->OnEnd();
        }
        m_listBulletLaserPlayer.erase(m_listBulletLaserPlayer.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BulletLaserPlayer::EndChain() {
    for (size_t i = m_listBulletLaserPlayer.size(); i-- > 0;)
        if (BulletLaserPlayer* beam = m_listBulletLaserPlayer[i].Get()) beam->OnEnd();
    m_listBulletLaserPlayer.clear();
}

void BulletLaserPlayer::OnUpdateRefreshUseTime() {
    // One more second for this beam and, through the loop, for its live chained beams, so the
    // chain does not run out before its head.
    m_fUseTime += 1;
    for (const ChainBeam& entry : m_listBulletLaserPlayer)
        if (BulletLaserPlayer* beam = entry.Get()) beam->OnUpdateRefreshUseTime();
}

void BulletLaserPlayer::SetFireDir(eng::Transform* attach, const eng::Vector3& direction) {
    m_tranAttach = attach;
    // From here UpdateFirePos moves only the start with the new transform and leaves the direction
    // given below untouched.
    m_bFireDirFromAttach = false;
    m_vFireOffset = eng::Vector3::zero();
    SetFireRotation(eng::Quaternion::identity());
    if (attach) m_vFirePos = attach->position();
    m_vPos = m_vFirePos;
    m_vFireDir = direction;
    m_vMoveDir = direction;
    UpdateTransform();
}

std::vector<BulletLaserPlayer*> BulletLaserPlayer::GetChain() const {
    std::vector<BulletLaserPlayer*> chain;
    // Entries whose beam has ended are skipped, so positions in the result need not match the
    // list.
    for (const ChainBeam& entry : m_listBulletLaserPlayer)
        if (BulletLaserPlayer* beam = entry.Get()) chain.push_back(beam);
    return chain;
}

void BulletLaserPlayer::OnEnd() {
    if (!m_bActive) return;
    // The chained beams call back into this object, so they end before it does.
    EndChain();
    m_bChain = false;
    // With the skill cleared, OnSkillForHit can start a new chain the next time this pooled beam
    // is a head.
    m_SkillForHit = nullptr;
    m_FrontBeam = BulletHandle();
    // A pooled beam used next as a head must not report to this chain's head.
    EventEnemyHitForRicochet = nullptr;
    EventNoHitForRicochet = nullptr;
    BulletLaser::OnEnd();
}
