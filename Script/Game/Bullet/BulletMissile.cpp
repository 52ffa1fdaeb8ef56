/*
 * Moves three kinds of missile: one that turns toward its target, one that first follows a launch
 * curve and then does the same, and one that follows such a curve and then flies straight. The
 * curve is sampled once when the missile is set up, and each frame walks along it by the total
 * distance covered. When the curve is left, the speed fades from launch speed to the bullet's own
 * while the flight step takes over in the same frame. Set-up clears what an earlier flight left,
 * so it has to run before the first move.
 */
#include "Script/Game/Bullet/BulletMissile.h"

#include <algorithm>
#include <cmath>

#include "Script/Game/Unit/UnitHitTarget.h"
#include "framework/core/TamrelMath.h"
#include "platform/Random.h"

namespace {

constexpr int kSamplesPerPoint = 20;
constexpr float kLaunchBelow = 0.3f;
constexpr float kSideBand = 1.5f;
constexpr float kSideGap = 0.5f;
constexpr float kSpeedFadeTime = 1.0f;

eng::Vector3 Normalized(const eng::Vector3& v) {
    // A near-zero vector gives zero instead of a division by almost nothing, so callers must
    // expect a result without direction.
    const float length = v.magnitude();
    return length < 1e-5f ? eng::Vector3::zero() : v * (1.0f / length);
}

}  // namespace

// ---- the launch curve ---------------------------------------------------------------------

float MissileLaunchPath::CalRandomX(const Unit* owner, const eng::Vector3& launch) {
    // Picks the x the curve swings out to, 0.5 to 1.5 beside the launch and within the camera's
    // half width. With x = 2 and half width 3, the left side offers 0.5 to 1.5 and the right 2.5
    // to 3; with x = 2.8 the right would start at 3.3, past the edge, so the left is taken.
    const float halfWidth = owner ? owner->GetCameraHalfWidth() : 0.0f;
    const float x = launch.x;
    const float low = std::max(x - kSideBand, -halfWidth);
    const float high = std::min(x + kSideBand, halfWidth);
    const float leftEnd = x - kSideGap;
    const float rightStart = x + kSideGap;
    const bool leftEmpty = !(low < leftEnd);
    const bool rightEmpty = !(rightStart < high);
    if (leftEmpty) return eng::Random().Range(rightStart, high);
    // The coin is tossed only when both sides have room, so the number of random draws depends on
    // the launch position.
    if (!rightEmpty && eng::Random().Range(0, 100) >= 50) return eng::Random().Range(rightStart, high);
    return eng::Random().Range(low, leftEnd);
}

MissileLaunchPath::MissileLaunchPath() {
    // At most five points (the far lead-in, the launch, a middle, the side and
    // the last), two more control points, and every sample with a section's
    // repeated first point.
    constexpr size_t kMostPoints = 5;
    m_listSplinePoint.reserve(kMostPoints);
    m_listControlPoint.reserve(kMostPoints + 2);
    m_listBulletLaunch.reserve(kMostPoints * (kSamplesPerPoint + 1));
}

void MissileLaunchPath::SetInfo(const Unit* owner, eng::Transform* attach, float aimY, bool lastAtSide,
                                const eng::Vector3& last) {
    const eng::Vector3 base = attach ? attach->position() : (owner ? owner->GetPosition() : eng::Vector3::zero());
    const eng::Vector3 launch{base.x, base.y - kLaunchBelow, base.z};
    m_fSideX = CalRandomX(owner, launch);

    m_listSplinePoint.clear();
    m_listSplinePoint.push_back({0, 5, 0});
    m_listSplinePoint.push_back(launch);
    // An aim below the launch adds a dip halfway to the side, one unit down. Launching at (0, 3.7)
    // with side x 1 gives (0.5, 2.7), then (1, 3.5).
    if (launch.y > aimY) m_listSplinePoint.push_back({launch.x + (m_fSideX - launch.x) / 2, launch.y - 1, 0});
    m_listSplinePoint.push_back({m_fSideX, launch.y - 0.2f, 0});
    m_listSplinePoint.push_back(lastAtSide ? eng::Vector3{m_fSideX, launch.y + 0.2f, 0} : last);

    // The first piece (toward the launch point) and the last only shape the curve.
    const int lastPart = static_cast<int>(m_listSplinePoint.size()) - 3;
    // Five points make pieces 0 to 3, of which 1 and 2 are sampled; four points leave only piece
    // 1. The path therefore ends at the side point, and the last point merely bends its end.
    TamrelMath::GetSplineSections_CatmullRom(m_listSplinePoint, kSamplesPerPoint, 1, lastPart, m_listControlPoint,
                                             m_listBulletLaunch);
    m_fMoveLen = 0;
    m_faderLaunch.Start(0, kLaunchSpeed, kLaunchTime, EaseType::easeOutQuad, nullptr);
}

// Returns false once the distance exceeds the curve, leaving position untouched. With two segments
// of 0.3 and 0.5 covered, the first is used up and the result lies 0.2 into the second. Repeated
// points have length zero and do no harm.
bool MissileLaunchPath::Update(float deltaTime, eng::Vector3& position) {
    m_faderLaunch.Update(deltaTime);
    m_fMoveLen += m_faderLaunch.GetCurValue() * deltaTime;
    float remaining = m_fMoveLen;
    for (size_t i = 0; i + 1 < m_listBulletLaunch.size(); ++i) {
        const eng::Vector3& start = m_listBulletLaunch[i];
        eng::Vector3 segment = m_listBulletLaunch[i + 1] - start;
        segment.z = 0;
        const float length = segment.magnitude();
        if (remaining <= length) {
            position = start + Normalized(segment) * remaining;
            return true;
        }
        remaining -= length;
    }
    return false;
}

// ---- the plain missile ------------------------------------------------------------------------

void BulletMissile::SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                            eng::Transform* attach, const eng::Vector3& offset, float externalSpeed, Skill* skill) {
    Bullet::SetInfo(owner, info, target, targetPos, attach, offset, externalSpeed, skill);
    m_vBackMoveDir = eng::Vector3::zero();
    m_fTrackingTime = info->m_fMissileTrackingTime;
    // A fade still running from an earlier flight would overwrite the new bullet speed.
    m_faderSpeed.ForceEnd();
}

bool BulletMissile::IsSteering() const {
    const Unit* target = m_UnitTarget.Get();
    return target && !target->IsDestroy() && m_fTrackingTime > 0;
}

void BulletMissile::UpdateMove() { UpdateFly(); }

void BulletMissile::UpdateFly() {
    if (UpdateMovePath()) return;
    const float dt = DeltaTime();
    if (m_faderSpeed.IsDoing()) {
        m_faderSpeed.Update(dt);
        m_fBulletSpeed = m_faderSpeed.GetCurValue();
    }
    if (IsSteering()) {
        eng::Vector3 toward = m_UnitTarget.Get()->GetPosition() - m_vPrePos;
        toward.z = 0;
        const eng::Vector3 wanted = Normalized(toward);
        const eng::Vector3 old = m_vMoveDir;
        // The clamp keeps a long frame from turning past the target. From (0, -1) toward (1, 0)
        // with t = 0.1, the new direction is about (0.11, -0.99).
        const float t = std::clamp(dt * m_BulletInfo->m_fMissileRotSpeed, 0.0f, 1.0f);
        const eng::Vector3 turned = Normalized(old + (wanted - old) * t);
        if (eng::Vector3::Dot(old, turned) < eng::Vector3::Dot(old, wanted)) {
            m_vMoveDir = wanted;
        } else if (eng::Vector3::Dot(old, turned) > 0) {
            m_vBackMoveDir = eng::Vector3::zero();
            m_vMoveDir = turned;
        } else {
            // A turn of a right angle or more in one frame: keep one direction until it passes.
            if (m_vBackMoveDir.sqrMagnitude() < 1e-10f) m_vBackMoveDir = turned;
            m_vMoveDir = m_vBackMoveDir;
        }
        // Tracking time runs down only while steering; once it is spent, the missile keeps its
        // last direction.
        m_fTrackingTime -= dt;
    }
    m_vPos += m_vMoveDir * (m_fBulletSpeed * dt);
}

void BulletMissile::UpdateScreenIn() {
    // The base screen checks wait while the missile steers, so it may curve outside the view and
    // come back.
    if (!IsSteering()) Bullet::UpdateScreenIn();
}

void BulletMissile::UpdateScreenOut() {
    if (!IsSteering()) Bullet::UpdateScreenOut();
}

// ---- the homing missile ------------------------------------------------------------------------

void BulletMissileSkillHoming::SetInfo(Unit* owner, const BulletInfo* info, Unit* target, const eng::Vector3& targetPos,
                                       eng::Transform* attach, const eng::Vector3& offset, float externalSpeed,
                                       Skill* skill) {
    BulletMissile::SetInfo(owner, info, target, targetPos, attach, offset, externalSpeed, skill);
    // Always fired at a unit; without one the curve ends at the launcher.
    eng::Vector3 aim = target ? target->GetPosition()
                              : (attach ? attach->position() : (owner ? owner->GetPosition() : eng::Vector3::zero()));
    aim.z = 0;
    m_Launch.SetInfo(owner, attach, aim.y, false, aim);
    m_eHomingStep = BulletSkillHomingStep::BSHS_Launch;
}

void BulletMissileSkillHoming::OnFire(Unit* owner) {
    Bullet::OnFire(owner);
    // The launch step compares the curve's heading with this direction, which stays fixed until
    // homing begins.
    if (owner) m_vMoveDir = owner->GetDirection();
    UpdateTransform();
}

void BulletMissileSkillHoming::UpdateMove() {
    if (m_eHomingStep == BulletSkillHomingStep::BSHS_Launch) {
        const eng::Vector3 before = m_vPos;
        // The curve writes m_vPos directly. A dot product above 0.9 means the frame's movement is
        // within about 26 degrees of the facing; a frame without movement gives 0 and goes on
        // launching.
        bool launching = m_Launch.Update(DeltaTime(), m_vPos);
        // Once the curve heads the way the missile faces, it goes over to homing.
        if (launching && eng::Vector3::Dot(m_vMoveDir, Normalized(m_vPos - before)) > 0.9f) launching = false;
        if (launching) return;
        m_eHomingStep = BulletSkillHomingStep::BSHS_Fly;
        // The bullet's own speed is taken as the fade's end here, before UpdateFly starts
        // replacing m_fBulletSpeed with the faded value.
        m_faderSpeed.Start(m_Launch.GetLaunchSpeed(), m_fBulletSpeed, kSpeedFadeTime, nullptr);
        m_Launch.Stop();
    }
    UpdateFly();
}

// ---- the assault missile ------------------------------------------------------------------------

void BulletMissileSkillAssault::SetInfo(Unit* owner, const BulletInfo* info, Unit* target,
                                        const eng::Vector3& targetPos, eng::Transform* attach,
                                        const eng::Vector3& offset, float externalSpeed, Skill* skill) {
    // The plain missile's set-up is bypassed, tracking time included, because this missile's own
    // UpdateFly never steers; the speed fade is therefore ended here as well.
    Bullet::SetInfo(owner, info, target, targetPos, attach, offset, externalSpeed, skill);
    // With the last point at the side, the zero vector goes unused and the curve's end bends
    // upward.
    m_Launch.SetInfo(owner, attach, targetPos.y, true, eng::Vector3::zero());
    m_eAssaultStep = BulletSkillAssaultStep::BSAS_Launch;
    m_faderSpeed.ForceEnd();
    m_fFlyWait = kFlyWait;
    m_bTagetFinish = false;
}

void BulletMissileSkillAssault::OnFire(Unit* owner) {
    Bullet::OnFire(owner);
    if (owner) m_vMoveDir = owner->GetDirection();
    UpdateTransform();
}

void BulletMissileSkillAssault::UpdateMove() {
    if (m_eAssaultStep == BulletSkillAssaultStep::BSAS_Launch) {
        // Unlike the homing missile, this one follows its curve to the end whatever its heading.
        if (m_Launch.Update(DeltaTime(), m_vPos)) return;
        m_eAssaultStep = BulletSkillAssaultStep::BSAS_Fly;
        m_faderSpeed.Start(m_Launch.GetLaunchSpeed(), m_fBulletSpeed, kSpeedFadeTime, nullptr);
        m_Launch.Stop();
        // Launched: from here on it flies straight, and a miss ends once it leaves the screen.
        m_bTagetFinish = true;
    }
    UpdateFly();
}

void BulletMissileSkillAssault::UpdateFly() {
    if (UpdateMovePath()) return;
    const float dt = DeltaTime();
    if (m_faderSpeed.IsDoing()) {
        m_faderSpeed.Update(dt);
        m_fBulletSpeed = m_faderSpeed.GetCurValue();
    }
    float factor = 1;
    // The wait counts down only in flight, not on the curve, and slows the fading speed by a
    // factor. The frame that uses it up already moves at full speed.
    if (m_fFlyWait > 0) {
        m_fFlyWait -= dt;
        if (m_fFlyWait > 0) factor = kFlyWaitFactor;
    }
    m_vPos += m_vMoveDir * (m_fBulletSpeed * dt * factor);
}

void BulletMissileSkillAssault::UpdateScreenIn() {
    // Screen checks stay off until the launch is over, so a curve that swings out of view does not
    // count as a miss.
    if (m_bTagetFinish) Bullet::UpdateScreenIn();
}

void BulletMissileSkillAssault::UpdateScreenOut() {
    if (m_bTagetFinish) Bullet::UpdateScreenOut();
}
