/*
 * Wraps a capsule or sphere shape in a component that places it from its anchors and passes hit
 * tests on to it. Awake builds the shape and stores it twice, as its own type and as the base
 * pointer that the shared methods forward to. Until then tests miss and getters give defaults.
 * Updates move the shape with its anchors, by Update when the auto flag is set or by a direct
 * OnUpdate call.
 */
#include "framework/core/iColliderObject.h"

#include <typeinfo>

#include "platform/DebugDraw.h"

using eng::Vector3;

void iColliderObject::Update() {
    if (m_bAutoUpdate) OnUpdate();
}

void iColliderObject::OnDrawGizmos() {
    if (m_collider)
        m_collider->OnDrawDebug();
    else
        OnDrawGizmosEditor();
}

// With no shape this is a plain miss: the outputs stay unwritten, so callers must check the result
// before reading them.
bool iColliderObject::ColTestCapsule(const Vector3& start, const Vector3& end, float radius, Vector3& direction,
                                     Vector3& hitPosition, float& hitLength) {
    return m_collider && m_collider->ColTestCapsule(start, end, radius, direction, hitPosition, hitLength);
}

bool iColliderObject::ColTestSphere(const Vector3& centre, float radius, Vector3& direction, Vector3& hitPosition,
                                    float& hitLength) {
    return m_collider && m_collider->ColTestSphere(centre, radius, direction, hitPosition, hitLength);
}

bool iColliderObject::ColTestActorCollider(const iCollider* other, Vector3& direction, Vector3& hitPosition,
                                           float& hitLength) {
    return m_collider && m_collider->ColTestActorCollider(other, direction, hitPosition, hitLength);
}

bool iColliderObject::ColTestActorColliderMoving(const iCollider* other, const Vector3& previous, Vector3& current,
                                                 Vector3& direction, Vector3& hitPosition, float& hitLength) {
    return m_collider &&
           m_collider->ColTestActorColliderMoving(other, previous, current, direction, hitPosition, hitLength);
}

// For callers that need only the outcome and the corrected `current`; the other hit details are
// dropped.
bool iColliderObject::ColTestActorColliderMoving(const iCollider* other, const Vector3& previous, Vector3& current) {
    Vector3 direction, hitPosition;
    float hitLength = 0;
    return ColTestActorColliderMoving(other, previous, current, direction, hitPosition, hitLength);
}

// A scale given before Awake is lost, since the new shape starts at scale 1.
void iColliderObject::SetScale(float scale) {
    if (m_collider) m_collider->SetScale(scale);
}

// Also answers capsule when there is no shape, so the kind alone does not prove that one exists.
ColliderType iColliderObject::GetColliderType() const {
    return m_collider ? m_collider->GetColliderType() : ColliderType::CT_Capsule;
}

float iColliderObject::GetRadius() const { return m_collider ? m_collider->GetRadius() : 0.0f; }

float iColliderObject::GetMaxLen(const Vector3& centre) const {
    return m_collider ? m_collider->GetMaxLen(centre) : 0.0f;
}

// ---- Capsule ------------------------------------------------------------------------

void iColliderCapsuleObject::Awake() {
    SetUpdateDispatched(m_bAutoUpdate);
    m_colliderCapsule = std::make_shared<iColliderCapsule>();
    m_collider = m_colliderCapsule;
    m_colliderCapsule->SetInfo(m_P1, m_P2, m_fRadius);
}

// Anchors and offsets are read again, but m_fRadius is not: with radius 0.5 and scale 2 the shape
// keeps radius 1, even if m_fRadius has changed since Awake.
void iColliderCapsuleObject::OnUpdate() {
    if (m_colliderCapsule) m_colliderCapsule->OnUpdate(m_P1, m_P2);
}

Vector3 iColliderCapsuleObject::GetP1Pos() const {
    return m_colliderCapsule ? m_colliderCapsule->GetP1Pos() : Vector3();
}
Vector3 iColliderCapsuleObject::GetP2Pos() const {
    return m_colliderCapsule ? m_colliderCapsule->GetP2Pos() : Vector3();
}
std::pair<Vector3, Vector3> iColliderCapsuleObject::GetOffset() const {
    return m_colliderCapsule ? m_colliderCapsule->GetOffset() : std::pair<Vector3, Vector3>{};
}

namespace {
// Without a transform the offset itself serves as the world point.
Vector3 AnchorPoint(const stColPosition& p) {
    eng::Transform* t = p.m_tran.Get();
    return t ? t->position() + t->rotation() * p.m_vOffset : p.m_vOffset;
}
}  // namespace

// Drawn from the component's fields, so no scale applies; the joining lines need both transforms.
void iColliderCapsuleObject::OnDrawGizmosEditor() {
    eng::DebugDraw::SetColor(eng::Color(1, 0, 0, 1));
    iColliderCapsule::DrawCapsule(AnchorPoint(m_P1), AnchorPoint(m_P2), m_fRadius, m_P1.m_tran && m_P2.m_tran);
    eng::DebugDraw::SetColor(eng::Color::white());
}

// ---- Sphere -------------------------------------------------------------------------

iColliderSphere* iColliderSphereObject::PlainOn(const iColliderObject& shape, const eng::Transform* anchor) {
    // An exact type match, so a derived class, which may behave differently, is turned away; it
    // also makes the cast below valid.
    if (typeid(shape) != typeid(iColliderSphereObject)) return nullptr;
    const auto& sphere = static_cast<const iColliderSphereObject&>(shape);
    iColliderSphere* record = sphere.m_colliderSphere.get();
    // The base pointer must still name this same sphere. A null anchor matches a sphere without a
    // transform. The returned pointer does not own the shape, and another Awake would replace it.
    return record && record == shape.GetCollider() && sphere.m_P.m_tran.Get() == anchor ? record : nullptr;
}

void iColliderSphereObject::Awake() {
    SetUpdateDispatched(m_bAutoUpdate);
    m_colliderSphere = std::make_shared<iColliderSphere>();
    m_collider = m_colliderSphere;
    m_colliderSphere->SetInfo(m_P, m_fRadius);
}

// Only position and rotation are refreshed; offset and radius stay as Awake and SetScale left
// them.
void iColliderSphereObject::OnUpdate() {
    if (m_colliderSphere) m_colliderSphere->OnUpdate(m_P);
}

Vector3 iColliderSphereObject::GetPos() const { return m_colliderSphere ? m_colliderSphere->GetPos() : Vector3(); }
Vector3 iColliderSphereObject::GetOffset() const {
    return m_colliderSphere ? m_colliderSphere->GetOffset() : Vector3();
}

void iColliderSphereObject::OnDrawGizmosEditor() {
    eng::DebugDraw::SetColor(eng::Color(1, 0, 0, 1));
    eng::DebugDraw::DrawWireSphere(AnchorPoint(m_P), m_fRadius);
    eng::DebugDraw::SetColor(eng::Color::white());
}

void iColliderViewer::OnDrawGizmos() {
    // The lock keeps the shape alive while it draws; once its owners have released it, nothing is
    // drawn.
    if (auto shape = m_collider.lock()) shape->OnDrawDebug();
}
