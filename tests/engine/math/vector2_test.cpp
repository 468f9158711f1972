/*
 * Exercises the two-component vector with small values that can be worked out by hand.
 */
#include "engine/math/vector2.h"

#include <gtest/gtest.h>

#include "math_test_util.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(Vector2Test, ComponentWiseProductsAndQuotients) {
  EXPECT_TRUE(Near(Vector2(2, 3) * Vector2(4, -1), {8, -3}));
  EXPECT_TRUE(Near(Vector2(8, 3) / Vector2(4, -1), {2, -3}));
  EXPECT_TRUE(Near(Vector2(2, 3) * 2.0f, {4, 6}));
  EXPECT_EQ(Vector2(1.0f, 2.0f).ToString(), "(1.00, 2.00)");
}

TEST(Vector2Test, SignedAngleIsCounterClockwisePositive) {
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-3f);
  // Angle has no sign: (1, 1) points at 45 degrees and left at 180, so the gap is 135.
  EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2::left()), 135.0f, 1e-3f);
  EXPECT_TRUE(Near(Vector2::Perpendicular(Vector2::right()), Vector2::up()));
}

TEST(Vector2Test, LengthHelpers) {
  EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5.0f);
  EXPECT_TRUE(Near(Vector2(3, 4).normalized(), {0.6f, 0.8f}));
  // The length is 5, so clamping to 1 scales both components by a fifth and keeps the direction.
  EXPECT_TRUE(Near(Vector2::ClampMagnitude({3, 4}, 1.0f), {0.6f, 0.8f}));
  EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 10}, 4.0f), {0, 4}));
  EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::up()), {1, 1}));
}

TEST(Vector2Test, SmoothDampReachesTarget) {
  Vector2 pos(10, 10), velocity;
  // Velocity is carried from step to step by the call. The loop covers 10 seconds, fifty times the
  // smoothing time.
  for (int i = 0; i < 600; ++i) pos = Vector2::SmoothDamp(pos, Vector2::zero(), velocity, 0.2f, 1.0f / 60.0f);
  EXPECT_TRUE(Near(pos, Vector2::zero(), 1e-3f));
}

}  // namespace
}  // namespace engine
