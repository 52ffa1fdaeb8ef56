#pragma once
// Turns a unit's (or its drop shadow's) transform the way a direction in the
// plane points: the rotation of the Euler angles the direction gives. Most
// units keep their direction for many frames, so the last result is kept and
// worked out again only when the direction changes (compared bit for bit),
// something else turned the object, or a parent turns or scales: while every
// parent only moves, the rotation depends on the direction alone.

#include <cstdint>

#include "platform/Object.h"

class UnitFacing {
public:
    void Face(eng::Transform& transform, const eng::Vector3& direction);

private:
    uint32_t m_dir[3] = {0, 0, 0};
    eng::Quaternion m_qFaced;
    bool m_bKept = false;
};
