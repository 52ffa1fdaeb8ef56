#pragma once
// A vector turned by a quaternion, v + 2w(q x v) + 2(q x (q x v)), with each
// cross product worked in four lanes as a.yzx * b.zxy - a.zxy * b.yzx: the
// single-precision operations of the engine's component form in its order,
// so the same bits (zeros' signs and not-finite values included) in about
// half the instructions. For the hot turns (every flying bullet's path
// position each frame); the fourth lane is never read.

#include <cstring>

#include "platform/Math.h"

[[gnu::always_inline]] inline eng::Vector3 TurnInLanes(const eng::Quaternion& turn, const eng::Vector3& v) {
    using Lanes = float __attribute__((vector_size(16)));
    static_assert(sizeof(eng::Quaternion) == sizeof(Lanes));
    // One load of the four components, wherever the quaternion is placed.
    Lanes q;
    std::memcpy(&q, &turn, sizeof(q));
    const Lanes p{v.x, v.y, v.z, 0.0f};
    const Lanes qYzx = __builtin_shufflevector(q, q, 1, 2, 0, 3);
    const Lanes qZxy = __builtin_shufflevector(q, q, 2, 0, 1, 3);
    const Lanes t =
        (qYzx * __builtin_shufflevector(p, p, 2, 0, 1, 3) - qZxy * __builtin_shufflevector(p, p, 1, 2, 0, 3)) * 2.0f;
    const Lanes r = (p + t * turn.w) + (qYzx * __builtin_shufflevector(t, t, 2, 0, 1, 3) -
                                        qZxy * __builtin_shufflevector(t, t, 1, 2, 0, 3));
    return {r[0], r[1], r[2]};
}
