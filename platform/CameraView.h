#pragma once
// A camera's world-to-viewport mapping read once, for many points.

#include "platform/Camera.h"

namespace eng {

// A camera's mapping between world and viewport points as its transform, size
// and screen stand when it is read: the same results, bit for bit, as the
// camera's own calls while none of them changes. Read once, it serves many
// points (every marker that follows a unit) without walking the transform's
// parents again for each.
struct CameraView {
    // The camera's mapping as it stands now.
    static CameraView Of(const Camera& camera);

    Vector3 position;
    Quaternion rotation;
    Quaternion inverse;  // the rotation's conjugate
    float orthographicSize = 0;
    float aspect = 1;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // Whether both map every point alike (the same numbers, bit for bit).
    bool SameAs(const CameraView& other) const;
};

}  // namespace eng
