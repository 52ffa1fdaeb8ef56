#pragma once
// GoogleTest checks of vectors component by component.

#include <gtest/gtest.h>

#include "platform/Math.h"

namespace eng::test {

inline void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace eng::test
