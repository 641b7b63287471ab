#pragma once
// Compares two points component by component within `eps`.
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace testing_support {

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace testing_support
