#pragma once
// Components that keep a hit shape placed from their anchors' transforms. The
// users refresh the shape with OnUpdate (or set m_bAutoUpdate to have it done
// every frame) and test it against the other object's shapes.

#include <memory>

#include "framework/core/iCollider.h"
#include "platform/Object.h"

class iColliderObject : public eng::Component {
public:
    // The shape; made when the component wakes, shared so a viewer may draw it.
    std::shared_ptr<iCollider> m_collider;
    bool m_bAutoUpdate = false;

    void Update() override;

    // Refreshes the shape from the anchors.
    virtual void OnUpdate() = 0;
    // Editor drawing while there is no shape yet.
    virtual void OnDrawGizmosEditor() = 0;
    // The editor's debug-drawing pass.
    void OnDrawGizmos();

    bool ColTestCapsule(const eng::Vector3& start, const eng::Vector3& end, float radius, eng::Vector3& direction,
                        eng::Vector3& hitPosition, float& hitLength);
    bool ColTestSphere(const eng::Vector3& centre, float radius, eng::Vector3& direction, eng::Vector3& hitPosition,
                       float& hitLength);
    bool ColTestActorCollider(const iCollider* other, eng::Vector3& direction, eng::Vector3& hitPosition,
                              float& hitLength);
    bool ColTestActorColliderMoving(const iCollider* other, const eng::Vector3& previous, eng::Vector3& current,
                                    eng::Vector3& direction, eng::Vector3& hitPosition, float& hitLength);
    bool ColTestActorColliderMoving(const iCollider* other, const eng::Vector3& previous, eng::Vector3& current);
    void SetScale(float scale);
    ColliderType GetColliderType() const;
    float GetRadius() const;
    float GetMaxLen(const eng::Vector3& centre) const;
    iCollider* GetCollider() const { return m_collider.get(); }
    // Only a shape that refreshes itself is called by the engine's Update phase (the others are
    // refreshed by their users, and thousands wait in pools).
    void SetAutoUpdate(bool on) {
        m_bAutoUpdate = on;
        SetUpdateDispatched(on);
    }
};

class iColliderCapsuleObject : public iColliderObject {
public:
    iColliderCapsuleObject() = default;
    iColliderCapsuleObject(stColPosition p1, stColPosition p2, float radius)
        : m_P1(std::move(p1)), m_P2(std::move(p2)), m_fRadius(radius) {}

    std::shared_ptr<iColliderCapsule> m_colliderCapsule;
    stColPosition m_P1;
    stColPosition m_P2;
    float m_fRadius = 0;

    void Awake() override;
    void OnUpdate() override;
    void OnDrawGizmosEditor() override;

    // The capsule sees a changed offset at its next refresh.
    void SetOffsetP1(const eng::Vector3& offset) { m_P1.m_vOffset = offset; }
    void SetOffsetP2(const eng::Vector3& offset) { m_P2.m_vOffset = offset; }
    eng::Vector3 GetP1Pos() const;
    eng::Vector3 GetP2Pos() const;
    std::pair<eng::Vector3, eng::Vector3> GetOffset() const;
};

class iColliderSphereObject : public iColliderObject {
public:
    iColliderSphereObject() = default;
    iColliderSphereObject(stColPosition p, float radius) : m_P(std::move(p)), m_fRadius(radius) {}

    std::shared_ptr<iColliderSphere> m_colliderSphere;
    stColPosition m_P;
    float m_fRadius = 0;

    void Awake() override;
    void OnUpdate() override;
    void OnDrawGizmosEditor() override;
    // The sphere record of a shape that is this plain component (not a subclass, which may
    // refresh itself another way), awake and anchored on the transform; null for any other, so
    // its owner may place that sphere itself from the placement it has just set.
    static iColliderSphere* PlainOn(const iColliderObject& shape, const eng::Transform* anchor);

    // Changes the anchor record only: the sphere keeps the offset it was made with.
    void SetOffset(const eng::Vector3& offset) { m_P.m_vOffset = offset; }
    eng::Vector3 GetPos() const;
    eng::Vector3 GetOffset() const;
};

// Draws a shape in the debug-drawing pass.
class iColliderViewer : public eng::Component {
public:
    std::weak_ptr<iCollider> m_collider;
    void SetCollider(const std::shared_ptr<iCollider>& collider) { m_collider = collider; }
    void OnDrawGizmos();
};
