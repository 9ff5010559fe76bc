// Expects each component of a vector to be within `tolerance` of the expected one, naming the
// component that is not.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/math.h"

namespace pv::testing {

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace pv::testing
