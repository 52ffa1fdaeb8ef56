#pragma once
// The game's own hit shapes: capsules and spheres. A hit is a distance of at
// most the sum of the radii. Every test writes its outputs (direction from the
// own shape toward the other, hit position on the own surface, hit length)
// only on a hit, and leaves m_bCol telling whether the last test hit.

#include <cstdint>
#include <utility>

#include "platform/Math.h"
#include "platform/Object.h"

enum class ColliderType : int32_t { CT_Capsule = 0, CT_Sphere = 1 };

// An anchor: a transform and an offset in its rotated frame.
struct stColPosition {
    eng::Ref<eng::Transform> m_tran;
    eng::Vector3 m_vOffset;
};

class iColliderCapsule;
class iColliderSphere;

// A sphere holding a whole shape: the cheap test that rules a pair out before
// the exact one, read from the shape's own fields without a virtual call.
struct stColBound {
    eng::Vector3 m_vCentre;
    float m_fRadius = 0;

    // False only where the exact test of the two shapes cannot hit: the margin
    // is far wider than the exact tests' rounding.
    bool MayTouch(const stColBound& other) const {
        const float reach = (m_fRadius + other.m_fRadius) * 1.001f + 1e-4f;
        return (m_vCentre - other.m_vCentre).sqrMagnitude() <= reach * reach;
    }
};

class iCollider {
public:
    virtual ~iCollider() = default;

    bool m_bCol = false;
    // Set on the shapes that a flat table of them has copied: every change of
    // a tracked shape's fields counts in one counter, so the table can tell
    // that its copy is stale with one comparison.
    bool m_bTracked = false;
    static uint64_t TrackedChanges() { return s_nTrackedChanges; }

    // The sphere holding the shape as it stands now.
    stColBound GetBound() const;

    virtual bool ColTestCapsule(const eng::Vector3& start, const eng::Vector3& end, float radius,
                                eng::Vector3& direction, eng::Vector3& hitPosition, float& hitLength) = 0;
    virtual bool ColTestSphere(const eng::Vector3& centre, float radius, eng::Vector3& direction,
                               eng::Vector3& hitPosition, float& hitLength) = 0;
    // Against a shape moving from `previous` to `current`; on a hit `current`
    // is corrected to where the other shape just touches this one.
    virtual bool ColTestCapsuleMoving(const iColliderCapsule& other, const eng::Vector3& previous,
                                      eng::Vector3& current, eng::Vector3& direction, eng::Vector3& hitPosition,
                                      float& hitLength) = 0;
    virtual bool ColTestSphereMoving(const iColliderSphere& other, const eng::Vector3& previous, eng::Vector3& current,
                                     eng::Vector3& direction, eng::Vector3& hitPosition, float& hitLength) = 0;
    virtual void SetScale(float scale) = 0;
    virtual ColliderType GetColliderType() const = 0;
    virtual float GetRadius() const = 0;
    // The farthest reach of the shape from a point.
    virtual float GetMaxLen(const eng::Vector3& centre) const = 0;
    // Draws the shape in the debug-drawing pass: yellow after a hit, red otherwise.
    virtual void OnDrawDebug() {}

    // Tests against another shape of either kind; false for none.
    bool ColTestActorCollider(const iCollider* other, eng::Vector3& direction, eng::Vector3& hitPosition,
                              float& hitLength);
    bool ColTestActorColliderMoving(const iCollider* other, const eng::Vector3& previous, eng::Vector3& current,
                                    eng::Vector3& direction, eng::Vector3& hitPosition, float& hitLength);

protected:
    explicit iCollider(ColliderType kind) : m_eKind(kind) {}

    static const eng::Color& DebugColor(bool hit);
    void NoteChange() const {
        if (m_bTracked) ++s_nTrackedChanges;
    }
    // An anchor's point: its position plus the offset turned by its rotation.
    // A zero offset (most shapes sit on their anchor) turns to zero exactly,
    // so the rotation is skipped: every pair test asks for both points.
    static eng::Vector3 Place(const eng::Vector3& position, const eng::Quaternion& rotation,
                              const eng::Vector3& offset) {
        if (offset.x == 0 && offset.y == 0 && offset.z == 0) return position;
        return position + rotation * offset;
    }

private:
    static inline uint64_t s_nTrackedChanges = 0;
    ColliderType m_eKind;
};

// A segment between two end points with a radius.
class iColliderCapsule : public iCollider {
public:
    iColliderCapsule() : iCollider(ColliderType::CT_Capsule) {}

    eng::Vector3 m_vPos_1;
    eng::Vector3 m_vOffset_1;
    eng::Vector3 m_vOrgOffset_1;
    eng::Quaternion m_qRot_1;
    eng::Vector3 m_vPos_2;
    eng::Vector3 m_vOffset_2;
    eng::Vector3 m_vOrgOffset_2;
    eng::Quaternion m_qRot_2;
    float m_fRadius = 0;
    float m_fOrgRadius = 0;
    float m_fScale = 1;

    void SetInfo(const stColPosition& p1, const stColPosition& p2, float radius);
    void SetInfo(const eng::Vector3& pos1, const eng::Vector3& offset1, const eng::Quaternion& rot1,
                 const eng::Vector3& pos2, const eng::Vector3& offset2, const eng::Quaternion& rot2, float radius);
    // Takes the anchors' placement and offsets again, keeping the scale.
    void OnUpdate(const stColPosition& p1, const stColPosition& p2);
    void OnUpdate(const eng::Vector3& pos1, const eng::Quaternion& rot1, const eng::Vector3& offset1,
                  const eng::Vector3& pos2, const eng::Quaternion& rot2, const eng::Vector3& offset2);

    // The end points in the world, as placed by the last SetInfo, OnUpdate or SetScale.
    eng::Vector3 GetP1Pos() const { return m_vEnd_1; }
    eng::Vector3 GetP2Pos() const { return m_vEnd_2; }
    std::pair<eng::Vector3, eng::Vector3> GetOffset() const { return {m_vOffset_1, m_vOffset_2}; }

    bool ColTestCapsule(const eng::Vector3& start, const eng::Vector3& end, float radius, eng::Vector3& direction,
                        eng::Vector3& hitPosition, float& hitLength) override;
    bool ColTestSphere(const eng::Vector3& centre, float radius, eng::Vector3& direction, eng::Vector3& hitPosition,
                       float& hitLength) override;
    // Whether ColTestSphere of that sphere surely misses, before its exact test (it then only
    // clears m_bCol): so does the exact test of any shape the sphere holds.
    bool SurelyApart(const eng::Vector3& centre, float radius) const;
    bool ColTestCapsuleMoving(const iColliderCapsule& other, const eng::Vector3& previous, eng::Vector3& current,
                              eng::Vector3& direction, eng::Vector3& hitPosition, float& hitLength) override;
    bool ColTestSphereMoving(const iColliderSphere& other, const eng::Vector3& previous, eng::Vector3& current,
                             eng::Vector3& direction, eng::Vector3& hitPosition, float& hitLength) override;
    void SetScale(float scale) override;
    ColliderType GetColliderType() const override { return ColliderType::CT_Capsule; }
    float GetRadius() const override { return m_fRadius; }
    float GetMaxLen(const eng::Vector3& centre) const override;
    void OnDrawDebug() override;
    // Wire spheres at both ends and, with `lines`, six lines joining them
    // shifted by the radius along the world axes; in the current colour.
    static void DrawCapsule(const eng::Vector3& p1, const eng::Vector3& p2, float radius, bool lines);

private:
    // Every test reads the end points (a beam is tested against each bullet in flight), so they
    // are placed once per change of the fields above, which only the setters make.
    eng::Vector3 m_vEnd_1;
    eng::Vector3 m_vEnd_2;
    void PlaceEnds() {
        m_vEnd_1 = Place(m_vPos_1, m_qRot_1, m_vOffset_1);
        m_vEnd_2 = Place(m_vPos_2, m_qRot_2, m_vOffset_2);
    }
};

// A centre with a radius. Aligned to a cache line: what a frame places and tests lies in its
// first line.
class alignas(64) iColliderSphere : public iCollider {
public:
    iColliderSphere() : iCollider(ColliderType::CT_Sphere) {}

    // What a frame's placement and pair tests read come first (the offset with them, below).
    eng::Vector3 m_vPos;
    eng::Quaternion m_qRot;
    float m_fRadius = 0;

    void SetInfo(const stColPosition& p, float radius);
    void SetInfo(const eng::Vector3& pos, const eng::Vector3& offset, const eng::Quaternion& rot, float radius);
    // Takes the anchor's placement again; the offset from SetInfo stays.
    void OnUpdate(const stColPosition& p);
    // Inline: every flying bullet places its sphere once a frame.
    void OnUpdate(const eng::Vector3& pos, const eng::Quaternion& rot) {
        NoteChange();
        m_vPos = pos;
        m_qRot = rot;
    }

    // Place's result, with its zero-offset test made when the offset is set: every pair test asks.
    eng::Vector3 GetPos() const { return m_bNoOffset ? m_vPos : m_vPos + m_qRot * m_vOffset; }
    eng::Vector3 GetOffset() const { return m_vOffset; }

    bool ColTestCapsule(const eng::Vector3& start, const eng::Vector3& end, float radius, eng::Vector3& direction,
                        eng::Vector3& hitPosition, float& hitLength) override;
    bool ColTestSphere(const eng::Vector3& centre, float radius, eng::Vector3& direction, eng::Vector3& hitPosition,
                       float& hitLength) override;
    bool ColTestCapsuleMoving(const iColliderCapsule& other, const eng::Vector3& previous, eng::Vector3& current,
                              eng::Vector3& direction, eng::Vector3& hitPosition, float& hitLength) override;
    bool ColTestSphereMoving(const iColliderSphere& other, const eng::Vector3& previous, eng::Vector3& current,
                             eng::Vector3& direction, eng::Vector3& hitPosition, float& hitLength) override;
    void SetScale(float scale) override;
    ColliderType GetColliderType() const override { return ColliderType::CT_Sphere; }
    float GetRadius() const override { return m_fRadius; }
    float GetMaxLen(const eng::Vector3& centre) const override;
    void OnDrawDebug() override;

private:
    void SetOffset(const eng::Vector3& offset) {
        m_vOffset = offset;
        m_bNoOffset = offset.x == 0 && offset.y == 0 && offset.z == 0;
    }
    bool m_bNoOffset = true;
    eng::Vector3 m_vOffset;

public:
    eng::Vector3 m_vOrgOffset;
    float m_fOrgRadius = 0;
};

inline stColBound iCollider::GetBound() const {
    if (m_eKind == ColliderType::CT_Sphere) {
        const auto* s = static_cast<const iColliderSphere*>(this);
        return {s->GetPos(), s->m_fRadius};
    }
    const auto* c = static_cast<const iColliderCapsule*>(this);
    const eng::Vector3 p1 = c->GetP1Pos(), p2 = c->GetP2Pos();
    return {(p1 + p2) * 0.5f, (p2 - p1).magnitude() * 0.5f + c->m_fRadius};
}
