/*
 * Pins down the arithmetic, geometry and conversions of the three-component vector. Most results
 * are compared through Near, but the equality test calls the operators directly because their
 * tolerance is what it measures. Degenerate input such as a zero vector is expected to give a
 * defined zero result. The damping tests feed position and velocity back into each step, so they
 * check a whole motion and not a single call.
 */
#include "engine/math/vector3.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "math_test_util.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(Vector3Test, EqualityToleratesOnlyTinyDifferences) {
  Vector3 a(1.0f, 2.0f, 3.0f);
  // The tolerance lies between these two offsets. Floats near 3 are about 2.4e-7 apart, so both
  // offsets survive rounding.
  EXPECT_TRUE(a == Vector3(1.0f, 2.0f, 3.0f + 5e-6f));
  EXPECT_FALSE(a == Vector3(1.0f, 2.0f, 3.0f + 2e-5f));
  EXPECT_TRUE(a != Vector3(1.0f, 2.0f, 3.0f + 2e-5f));
}

TEST(Vector3Test, FormatsWithTwoDecimals) {
  EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).ToString(), "(1.00, 2.00, 3.00)");
  EXPECT_EQ(Vector3(-0.5f, 2.346f, 10.0f).ToString(), "(-0.50, 2.35, 10.00)");
  std::ostringstream os;
  os << Vector3(0.0f, 1.0f, -1.0f);
  EXPECT_EQ(os.str(), "(0.00, 1.00, -1.00)");
}

TEST(Vector3Test, ArithmeticAndIndexing) {
  Vector3 a(1.0f, 2.0f, 3.0f), b(4.0f, -5.0f, 6.0f);
  EXPECT_TRUE(Near(a + b, {5.0f, -3.0f, 9.0f}));
  EXPECT_TRUE(Near(a - b, {-3.0f, 7.0f, -3.0f}));
  EXPECT_TRUE(Near(-a, {-1.0f, -2.0f, -3.0f}));
  EXPECT_TRUE(Near(a * 2.0f, {2.0f, 4.0f, 6.0f}));
  EXPECT_TRUE(Near(2.0f * a, {2.0f, 4.0f, 6.0f}));
  EXPECT_TRUE(Near(b / 2.0f, {2.0f, -2.5f, 3.0f}));
  EXPECT_TRUE(Near(Vector3::Scale(a, b), {4.0f, -10.0f, 18.0f}));
  // Works on a copy: the sum (5, -3, 9) is halved in place, and a must still read 3 at index 2
  // afterwards.
  Vector3 c = a;
  c += b;
  c *= 0.5f;
  EXPECT_TRUE(Near(c, {2.5f, -1.5f, 4.5f}));
  c[1] = 7.0f;
  EXPECT_EQ(c.y, 7.0f);
  EXPECT_EQ(a[2], 3.0f);
  // Indexing is checked at both ends and throws instead of reading past z.
  EXPECT_THROW(a[3], std::out_of_range);
  EXPECT_THROW(a[-1], std::out_of_range);
}

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
  struct Case {
    Vector3 a, b, expected;
  };
  // Going round x, y, z in order gives the next axis, and swapping the operands flips the sign, so
  // up by right is back. The last row shows that lengths multiply: 2 * 3 = 6.
  const Case cases[] = {
      {Vector3::right(), Vector3::up(), Vector3::forward()},
      {Vector3::up(), Vector3::forward(), Vector3::right()},
      {Vector3::forward(), Vector3::right(), Vector3::up()},
      {Vector3::up(), Vector3::right(), Vector3::back()},
      {Vector3(2, 0, 0), Vector3(0, 3, 0), Vector3(0, 0, 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
    EXPECT_TRUE(Near(Vector3::Cross(c.a, c.b), c.expected));
  }
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector3Test, AnglesInDegrees) {
  struct Case {
    Vector3 from, to;
    float angle;
  };
  // Lengths must not matter, as in (5, 0, 0) against (0.1, 0, 0). There, rounding the cosine above
  // 1 would make acos return NaN. A zero vector has no direction and reports 0.
  const Case cases[] = {
      {Vector3::right(), Vector3::up(), 90.0f},
      {Vector3::right(), Vector3::left(), 180.0f},
      {Vector3(1, 1, 0), Vector3::right(), 45.0f},
      {Vector3(5, 0, 0), Vector3(0.1f, 0, 0), 0.0f},
      {Vector3::zero(), Vector3::up(), 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
  }
  // The sign is positive when the cross product of the first two points along the axis. Forward by
  // right is up, so swapping the vectors or reversing the axis makes it negative.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f, 1e-3f);
}

TEST(Vector3Test, MagnitudeAndNormalisation) {
  EXPECT_FLOAT_EQ(Vector3(2, 3, 6).magnitude(), 7.0f);
  EXPECT_FLOAT_EQ(Vector3(2, 3, 6).sqrMagnitude(), 49.0f);
  EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0.0f, 0.8f}));
  // Too short to have a direction.
  EXPECT_TRUE(Near(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero(), 0.0f));
  Vector3 v(0, -5, 0);
  // Normalize changes the vector in place, whereas normalized() above returns the result.
  v.Normalize();
  EXPECT_TRUE(Near(v, Vector3::down()));
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}

TEST(Vector3Test, ProjectionAndReflection) {
  EXPECT_TRUE(Near(Vector3::Project({1, 1, 0}, {3, 0, 0}), {1, 0, 0}));
  // Projecting onto zero would divide by a squared length of 0, so the expected answer is zero.
  EXPECT_TRUE(Near(Vector3::Project({1, 1, 0}, Vector3::zero()), Vector3::zero()));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::up()), {1, 0, 0}));
  // Reflection subtracts twice the part along the normal: that part is -1, so y goes from -1 to 1.
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2.0f, 0.0f}));
  // A vector already shorter than the limit is left unchanged.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({1, 0, 0}, 2.5f), {1, 0, 0}));
}

TEST(Vector3Test, InterpolationAndSteps) {
  Vector3 a(0, 0, 0), b(10, 0, 0);
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.3f), {3, 0, 0}));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2.0f), b));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2.0f), {20, 0, 0}));
  // The third argument is a distance, not a fraction: 3 units out of 10. A step of 20 stops at the
  // target.
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 3.0f), {3, 0, 0}));
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 20.0f), b));
  EXPECT_TRUE(Near(Vector3::Min({1, 5, -2}, {3, 0, -1}), {1, 0, -2}));
  EXPECT_TRUE(Near(Vector3::Max({1, 5, -2}, {3, 0, -1}), {3, 5, -1}));
}

TEST(Vector3Test, SmoothDampNeverPassesTheTarget) {
  const Vector3 start(0, 0, 0), target(4, 0, 3);
  // The largest step is five times the smoothing time, where a plain integration step could easily
  // overshoot.
  for (float dt : {1.0f / 60.0f, 0.1f, 0.5f}) {
    SCOPED_TRACE(testing::Message() << "dt " << dt);
    Vector3 pos = start, velocity = target * 100.0f;  // arriving fast
    for (int i = 0; i < 50; ++i) {
      pos = Vector3::SmoothDamp(pos, target, velocity, 0.1f, dt);
      // The dot product turns negative once the position is beyond the target along the path. At
      // (4.4, 0, 3.3) it would be -2.5; the small allowance covers rounding.
      ASSERT_GE(Vector3::Dot(target - pos, target - start), -1e-4f) << "step " << i << " at " << pos;
    }
  }
}

TEST(Vector3Test, SmoothDampReachesTarget) {
  Vector3 pos = Vector3::zero();
  Vector3 velocity;
  Vector3 target(3, -4, 12);
  for (int i = 0; i < 600; ++i) pos = Vector3::SmoothDamp(pos, target, velocity, 0.25f, 1.0f / 60.0f);
  EXPECT_TRUE(Near(pos, target, 1e-3f));
  // Velocity must die away too, or the position could merely be passing through the target.
  EXPECT_LT(velocity.magnitude(), 1e-2f);
}

TEST(Vector3Test, ConvertsToAndFromOtherVectors) {
  // Written as plain initialisation so that the conversions must be implicit. Widening fills with
  // zero, narrowing drops the tail, and the zero tolerance demands exact copies.
  Vector3 fromTwo = Vector2(1, 2);
  EXPECT_TRUE(Near(fromTwo, {1, 2, 0}, 0.0f));
  Vector2 toTwo = Vector3(1, 2, 3);
  EXPECT_TRUE(Near(toTwo, {1, 2}, 0.0f));
  Vector4 toFour = Vector3(1, 2, 3);
  EXPECT_TRUE(Near(toFour, {1, 2, 3, 0}, 0.0f));
  Vector3 fromFour = Vector4(1, 2, 3, 4);
  EXPECT_TRUE(Near(fromFour, {1, 2, 3}, 0.0f));
}

}  // namespace
}  // namespace engine
