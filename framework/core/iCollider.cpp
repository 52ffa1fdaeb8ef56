#include "framework/core/iCollider.h"

#include <algorithm>
#include <cmath>

#include "framework/core/TamrelMath.h"
#include "platform/DebugDraw.h"

using eng::Quaternion;
using eng::Vector3;

namespace {
// The anchor's world placement; false (values untouched) when its transform is gone.
bool AnchorPlacement(const stColPosition& p, Vector3& position, Quaternion& rotation) {
    eng::Transform* t = p.m_tran.Get();
    if (!t) return false;
    position = t->position();
    rotation = t->rotation();
    return true;
}

// Steps of the moving tests: the move is walked in pieces of the other
// shape's radius (one piece when it has none).
struct Steps {
    int count;
    float radius;
    float remaining;
    Steps(float length, float r)
        : count(r > 0 ? static_cast<int>(std::ceil(length / r)) : 1), radius(r), remaining(length) {
        if (r <= 0) radius = length;
    }
    float Next() {
        remaining -= radius;
        return remaining < 0 ? radius + remaining : radius;
    }
};
// Writes a hit found at distance d between the own shape's point `own` and the
// other's point `toward`: the direction toward the other and the hit position
// on the own surface. False, writing nothing, beyond reach.
bool Touch(float d, float reach, const Vector3& own, const Vector3& toward, float R, Vector3& direction,
           Vector3& hitPosition, float& hitLength) {
    if (d > reach) return false;
    direction = (toward - own).normalized();
    hitPosition = own + direction * R;
    hitLength = d;
    return true;
}

// Whether a point lies farther than the reach outside the box of a segment on some axis, and so
// farther than that from every point of the segment. With a margin on the reach far wider than the
// exact tests' rounding (the bounds' own), only sure misses are told (a not-finite value tells
// none: the exact test decides).
bool SurelyBeyondSegment(const Vector3& point, const Vector3& a, const Vector3& b, float reach) {
    const float margin = reach * 1.001f + 1e-4f;
    const auto beyond = [margin](float c, float p, float q) {
        return (c < p - margin && c < q - margin) || (c > p + margin && c > q + margin);
    };
    return beyond(point.x, a.x, b.x) || beyond(point.y, a.y, b.y) || beyond(point.z, a.z, b.z);
}

// Walks the other capsule from `previous` toward `current` in steps of its
// radius; `nearest(A, B, own, other)` gives the distance of the moved capsule
// A-B and its nearest point pair. On the first step within reach the outputs
// are written and `current` is moved to where the two shapes just touch.
template <class Nearest>
bool SweepCapsule(const iColliderCapsule& other, const Vector3& previous, Vector3& current, float R, Nearest nearest,
                  Vector3& direction, Vector3& hitPosition, float& hitLength) {
    const Vector3 m = (current - previous).normalized();
    const float r = other.GetRadius();
    Vector3 Q = previous, A = other.GetP1Pos(), B = other.GetP2Pos();
    Steps steps((current - previous).magnitude(), r);
    for (int i = 0; i < steps.count; ++i) {
        const Vector3 move = m * steps.Next();
        Q += move;
        A += move;
        B += move;
        Vector3 own, hit;
        if (Touch(nearest(A, B, own, hit), R + r, own, hit, R, direction, hitPosition, hitLength)) {
            current = Q + ((own + direction * (R + r)) - hit);
            return true;
        }
    }
    return false;
}
}  // namespace

const eng::Color& iCollider::DebugColor(bool hit) {
    static const eng::Color yellow(1, 0.92156863f, 0.015686275f, 1);
    static const eng::Color red(1, 0, 0, 1);
    return hit ? yellow : red;
}

bool iCollider::ColTestActorCollider(const iCollider* other, Vector3& direction, Vector3& hitPosition,
                                     float& hitLength) {
    if (!other) return false;
    switch (other->GetColliderType()) {
        case ColliderType::CT_Capsule: {
            const auto* c = static_cast<const iColliderCapsule*>(other);
            return ColTestCapsule(c->GetP1Pos(), c->GetP2Pos(), c->GetRadius(), direction, hitPosition, hitLength);
        }
        case ColliderType::CT_Sphere: {
            const auto* s = static_cast<const iColliderSphere*>(other);
            return ColTestSphere(s->GetPos(), s->GetRadius(), direction, hitPosition, hitLength);
        }
    }
    return false;
}

bool iCollider::ColTestActorColliderMoving(const iCollider* other, const Vector3& previous, Vector3& current,
                                           Vector3& direction, Vector3& hitPosition, float& hitLength) {
    if (!other) return false;
    switch (other->GetColliderType()) {
        case ColliderType::CT_Capsule:
            return ColTestCapsuleMoving(*static_cast<const iColliderCapsule*>(other), previous, current, direction,
                                        hitPosition, hitLength);
        case ColliderType::CT_Sphere:
            return ColTestSphereMoving(*static_cast<const iColliderSphere*>(other), previous, current, direction,
                                       hitPosition, hitLength);
    }
    return false;
}

// ---- Capsule ------------------------------------------------------------------------

void iColliderCapsule::SetInfo(const stColPosition& p1, const stColPosition& p2, float radius) {
    Vector3 pos1, pos2;
    Quaternion rot1, rot2;
    AnchorPlacement(p1, pos1, rot1);
    AnchorPlacement(p2, pos2, rot2);
    SetInfo(pos1, p1.m_vOffset, rot1, pos2, p2.m_vOffset, rot2, radius);
}

void iColliderCapsule::SetInfo(const Vector3& pos1, const Vector3& offset1, const Quaternion& rot1, const Vector3& pos2,
                               const Vector3& offset2, const Quaternion& rot2, float radius) {
    NoteChange();
    m_vPos_1 = pos1;
    m_vOffset_1 = m_vOrgOffset_1 = offset1;
    m_qRot_1 = rot1;
    m_vPos_2 = pos2;
    m_vOffset_2 = m_vOrgOffset_2 = offset2;
    m_qRot_2 = rot2;
    m_fRadius = m_fOrgRadius = radius;
    m_fScale = 1;
    PlaceEnds();
}

void iColliderCapsule::OnUpdate(const stColPosition& p1, const stColPosition& p2) {
    Vector3 pos1 = m_vPos_1, pos2 = m_vPos_2;
    Quaternion rot1 = m_qRot_1, rot2 = m_qRot_2;
    AnchorPlacement(p1, pos1, rot1);
    AnchorPlacement(p2, pos2, rot2);
    OnUpdate(pos1, rot1, p1.m_vOffset, pos2, rot2, p2.m_vOffset);
}

void iColliderCapsule::OnUpdate(const Vector3& pos1, const Quaternion& rot1, const Vector3& offset1,
                                const Vector3& pos2, const Quaternion& rot2, const Vector3& offset2) {
    NoteChange();
    m_vPos_1 = pos1;
    m_qRot_1 = rot1;
    m_vOrgOffset_1 = offset1;
    m_vPos_2 = pos2;
    m_qRot_2 = rot2;
    m_vOrgOffset_2 = offset2;
    SetScale(m_fScale);
}

void iColliderCapsule::SetScale(float scale) {
    NoteChange();
    m_fScale = scale;
    m_vOffset_1 = m_vOrgOffset_1 * scale;
    m_vOffset_2 = m_vOrgOffset_2 * scale;
    m_fRadius = m_fOrgRadius * scale;
    PlaceEnds();
}

float iColliderCapsule::GetMaxLen(const Vector3& centre) const {
    return std::max((centre - GetP1Pos()).magnitude(), (centre - GetP2Pos()).magnitude()) + m_fRadius;
}

bool iColliderCapsule::ColTestCapsule(const Vector3& start, const Vector3& end, float radius, Vector3& direction,
                                      Vector3& hitPosition, float& hitLength) {
    Vector3 I0, I1;
    const float d = TamrelMath::GetDistanceSegment(GetP1Pos(), GetP2Pos(), start, end, I0, I1);
    m_bCol = Touch(d, m_fRadius + radius, I0, I1, m_fRadius, direction, hitPosition, hitLength);
    return m_bCol;
}

bool iColliderCapsule::ColTestSphere(const Vector3& centre, float radius, Vector3& direction, Vector3& hitPosition,
                                     float& hitLength) {
    // Sure misses first: a beam crossing the screen tested against every bullet in flight tells
    // nearly all of them apart on one axis.
    if (SurelyApart(centre, radius)) {
        m_bCol = false;
        return false;
    }
    const Vector3 p1 = GetP1Pos(), p2 = GetP2Pos();
    const float reach = m_fRadius + radius;
    Vector3 N;
    const float d = TamrelMath::GetDistancePointLine(centre, p1, p2, N);
    m_bCol = Touch(d, reach, N, centre, m_fRadius, direction, hitPosition, hitLength);
    return m_bCol;
}

bool iColliderCapsule::SurelyApart(const Vector3& centre, float radius) const {
    return SurelyBeyondSegment(centre, m_vEnd_1, m_vEnd_2, m_fRadius + radius);
}

bool iColliderCapsule::ColTestCapsuleMoving(const iColliderCapsule& other, const Vector3& previous, Vector3& current,
                                            Vector3& direction, Vector3& hitPosition, float& hitLength) {
    const Vector3 p1 = GetP1Pos(), p2 = GetP2Pos();
    m_bCol = SweepCapsule(
        other, previous, current, m_fRadius,
        [&](const Vector3& A, const Vector3& B, Vector3& own, Vector3& hit) {
            float d = 0;
            TamrelMath::GetNearestPointOnSegment(A, B, p1, p2, hit, own, d);
            return d;
        },
        direction, hitPosition, hitLength);
    return m_bCol;
}

bool iColliderCapsule::ColTestSphereMoving(const iColliderSphere& other, const Vector3& previous, Vector3& current,
                                           Vector3& direction, Vector3& hitPosition, float& hitLength) {
    m_bCol = false;
    const Vector3 m = (current - previous).normalized();
    const float L = (current - previous).magnitude();
    const float r = other.GetRadius(), R = m_fRadius;
    const Vector3 S = other.GetPos();
    const Vector3 E = S + m * L;
    Vector3 I0, I1;
    float d = 0;
    const bool inside = TamrelMath::GetNearestPointOnSegment(S, E, GetP1Pos(), GetP2Pos(), I0, I1, d);
    // A sweep whose nearest approach stays beyond the radii misses, also when
    // the nearest points lie inside both segments.
    if (d > R + r) return false;
    if (inside) {
        const Vector3 M = I1 - m * R;
        const Vector3 N = TamrelMath::GetNearestPointOnLine(M, GetP1Pos(), GetP2Pos());
        direction = (M - N).normalized();
        hitPosition = N + direction * R;
        current += (N + direction * (R + r)) - E;
    } else {
        direction = (I0 - I1).normalized();
        hitPosition = I1 + direction * R;
        current += (I1 + direction * (R + r)) - I0;
    }
    hitLength = d;
    m_bCol = true;
    return true;
}

void iColliderCapsule::OnDrawDebug() {
    eng::DebugDraw::SetColor(DebugColor(m_bCol));
    DrawCapsule(GetP1Pos(), GetP2Pos(), m_fRadius, true);
    eng::DebugDraw::SetColor(eng::Color::white());
}

void iColliderCapsule::DrawCapsule(const Vector3& p1, const Vector3& p2, float radius, bool lines) {
    eng::DebugDraw::DrawWireSphere(p1, radius);
    eng::DebugDraw::DrawWireSphere(p2, radius);
    if (!lines) return;
    for (const Vector3& axis :
         {Vector3::forward(), Vector3::up(), Vector3::down(), -Vector3::forward(), Vector3::left(), Vector3::right()})
        eng::DebugDraw::DrawLine(p1 + axis * radius, p2 + axis * radius);
}

// ---- Sphere -------------------------------------------------------------------------

void iColliderSphere::SetInfo(const stColPosition& p, float radius) {
    Vector3 pos;
    Quaternion rot;
    AnchorPlacement(p, pos, rot);
    SetInfo(pos, p.m_vOffset, rot, radius);
}

void iColliderSphere::SetInfo(const Vector3& pos, const Vector3& offset, const Quaternion& rot, float radius) {
    NoteChange();
    m_vPos = pos;
    m_vOrgOffset = offset;
    SetOffset(offset);
    m_qRot = rot;
    m_fRadius = m_fOrgRadius = radius;
}

void iColliderSphere::OnUpdate(const stColPosition& p) {
    NoteChange();
    AnchorPlacement(p, m_vPos, m_qRot);
}

void iColliderSphere::SetScale(float scale) {
    NoteChange();
    SetOffset(m_vOrgOffset * scale);
    m_fRadius = m_fOrgRadius * scale;
}

float iColliderSphere::GetMaxLen(const Vector3& centre) const { return (centre - GetPos()).magnitude() + m_fRadius; }

bool iColliderSphere::ColTestCapsule(const Vector3& start, const Vector3& end, float radius, Vector3& direction,
                                     Vector3& hitPosition, float& hitLength) {
    const Vector3 C = GetPos();
    // Sure misses first, as the capsule's own test of a sphere tells them (a beam against each unit).
    if (SurelyBeyondSegment(C, start, end, m_fRadius + radius)) {
        m_bCol = false;
        return false;
    }
    Vector3 N;
    const float d = TamrelMath::GetDistancePointLine(C, start, end, N);
    m_bCol = Touch(d, m_fRadius + radius, C, N, m_fRadius, direction, hitPosition, hitLength);
    return m_bCol;
}

bool iColliderSphere::ColTestSphere(const Vector3& centre, float radius, Vector3& direction, Vector3& hitPosition,
                                    float& hitLength) {
    const Vector3 C = GetPos();
    const float reach = m_fRadius + radius;
    // Most pairs are far apart: decided on the squared distance, with a margin
    // far wider than the root's rounding, so the outcome is the root test's.
    if ((C - centre).sqrMagnitude() > reach * reach * 1.001f + 1e-12f) {
        m_bCol = false;
        return false;
    }
    m_bCol = Touch((C - centre).magnitude(), reach, C, centre, m_fRadius, direction, hitPosition, hitLength);
    return m_bCol;
}

bool iColliderSphere::ColTestCapsuleMoving(const iColliderCapsule& other, const Vector3& previous, Vector3& current,
                                           Vector3& direction, Vector3& hitPosition, float& hitLength) {
    const Vector3 C = GetPos();
    m_bCol = SweepCapsule(
        other, previous, current, m_fRadius,
        [&](const Vector3& A, const Vector3& B, Vector3& own, Vector3& hit) {
            own = C;
            return TamrelMath::GetDistancePointLine(C, A, B, hit);
        },
        direction, hitPosition, hitLength);
    return m_bCol;
}

bool iColliderSphere::ColTestSphereMoving(const iColliderSphere& other, const Vector3& previous, Vector3& current,
                                          Vector3& direction, Vector3& hitPosition, float& hitLength) {
    m_bCol = false;
    const Vector3 m = (current - previous).normalized();
    const float L = (current - previous).magnitude();
    const float r = other.GetRadius(), R = m_fRadius;
    const Vector3 C = GetPos();
    const Vector3 S = other.GetPos();
    const Vector3 N = TamrelMath::GetNearestPointOnLine(C, S, S + m * L);
    m_bCol = Touch((C - N).magnitude(), R + r, C, N, R, direction, hitPosition, hitLength);
    if (m_bCol) current = C + direction * (R + r) - other.GetOffset();
    return m_bCol;
}

void iColliderSphere::OnDrawDebug() {
    eng::DebugDraw::SetColor(DebugColor(m_bCol));
    eng::DebugDraw::DrawWireSphere(GetPos(), m_fRadius);
    eng::DebugDraw::SetColor(eng::Color::white());
}
