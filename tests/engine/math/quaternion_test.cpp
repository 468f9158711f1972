/*
 * Checks quaternions by the rotation they perform: most tests build one from angles, an axis or a
 * pair of directions, then rotate a known vector or compare with an equivalent Euler rotation.
 * SameRotation compares two quaternions and Near compares vectors. The wider checks run over case
 * tables, with SCOPED_TRACE naming the case that failed. Later tests lean on Euler as their
 * reference, so when the first test fails, failures further down may have the same cause.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/math/random_source.h"
#include "math_test_util.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

TEST(QuaternionTest, EulerRotatesVectorsInTheLeftHandedFrame) {
  struct Case {
    Vector3 euler, in, expected;
  };
  // In the left-handed frame a yaw of 90 takes +z to +x. The combined rows would fail under
  // another order: for (90, 90, 0), pitch takes forward to down and yaw leaves it there, while yaw
  // first would give right.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
      {{0, 180, 0}, Vector3::forward(), Vector3::back()},
      {{0, 90, 0}, Vector3::right(), Vector3::back()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{0, 0, 90}, Vector3::up(), Vector3::left()},
      // Combined angles pin the order: z first, then x, then y.
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},
      {{0, 90, 90}, Vector3::up(), Vector3::forward()},
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},
      {{0, 0, 0}, Vector3(1, 2, 3), Vector3(1, 2, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler" << c.euler << " * " << c.in);
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.expected));
    // The overload taking three floats must agree with the one taking a vector.
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z) * c.in, c.expected));
  }
}

TEST(QuaternionTest, EulerAnglesRoundTripToCanonicalDegrees) {
  struct Case {
    Vector3 in, expected;
  };
  // Each x here lies strictly between -90 and 90, where the angles can be recovered uniquely up to
  // whole turns. In the last row -85 + 360 = 275, 370 - 360 = 10 and 725 - 720 = 5.
  const Case cases[] = {
      {{30, 45, 60}, {30, 45, 60}},     {{10, 200, 300}, {10, 200, 300}},
      {{-30, 0, 0}, {330, 0, 0}},       {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -45}, {0, 0, 315}},       {{80, 10, 20}, {80, 10, 20}},
      {{0, 0, 0}, {0, 0, 0}},           {{-85, 370, 725}, {275, 10, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler" << c.in);
    Vector3 out = Quaternion::Euler(c.in).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      // The difference is taken around the circle, so a result just under 360 still matches an
      // expected 0. That hides whole turns, which is why the range is checked separately below.
      EXPECT_NEAR(Mathf::DeltaAngle(out[i], c.expected[i]), 0.0f, 1e-2f) << "axis " << i << " got " << out;
      EXPECT_GE(out[i], 0.0f);
      EXPECT_LT(out[i], 360.0f);
    }
  }
}

TEST(QuaternionTest, EulerAnglesReproduceTheRotationEverywhere) {
  // Includes the gimbal-locked poles (x = +-90), where the split between y and z is free.
  const Vector3 fixed[] = {{90, 30, 40}, {-90, 10, 70}, {100, 20, 30}, {179, 181, 359}};
  // Only the rotation is compared, not the angles: (100, 20, 30) is the same rotation as (80, 200,
  // 210), so either triple is a valid answer.
  for (const Vector3& e : fixed) {
    SCOPED_TRACE(testing::Message() << "Euler" << e);
    Quaternion q = Quaternion::Euler(e);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-3f));
  }
  // The fixed seed makes a failing rotation come up again on the next run.
  RandomSource random(7);
  for (int i = 0; i < 200; ++i) {
    Quaternion q = random.rotation();
    SCOPED_TRACE(testing::Message() << q);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-3f));
  }
}

TEST(QuaternionTest, AngleAxisMatchesEulerAndRecovers) {
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));
  // The length of the axis must not scale the angle, so five times right still means a pitch of
  // -30.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(-30, Vector3::right() * 5.0f), Quaternion::Euler(-30, 0, 0)));
  // A zero axis gives no direction to turn about, and the result is the identity whatever the
  // angle.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity()));
  float angle = 0.0f;
  Vector3 axis;
  // The axis comes back with unit length, about (0.267, 0.535, 0.802), not as the (1, 2, 3) passed
  // in.
  Quaternion::AngleAxis(70, {1, 2, 3}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized()));
}

TEST(QuaternionTest, LookRotationAimsForwardAndKeepsUp) {
  struct Case {
    Vector3 forward, up, expectedUp;
  };
  // The expected up is the part of the hint perpendicular to forward. For forward (1, 1, 0),
  // taking that direction out of (0, 1, 0) leaves (-0.5, 0.5, 0), which is then normalised.
  const Case cases[] = {
      {Vector3::right(), Vector3::up(), Vector3::up()},
      {Vector3::back(), Vector3::up(), Vector3::up()},
      {Vector3::forward(), Vector3::right(), Vector3::right()},       // rolled
      {Vector3(1, 1, 0), Vector3::up(), Vector3(-1, 1, 0).normalized()},
      {Vector3(0, -3, 3), Vector3::up(), Vector3(0, 1, 1).normalized()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "LookRotation(" << c.forward << ", " << c.up << ")");
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
    EXPECT_TRUE(Near(q * Vector3::up(), c.expectedUp));
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
  // A roll of -90 takes up to right, matching the hint.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                           Quaternion::Euler(0, 0, -90)));
  // A zero forward has no direction to aim at, so the identity is expected.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
  // Up parallel to forward: the shortest turn from +z, i.e. a plain pitch.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(-90, 0, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down() * 2.0f), Quaternion::Euler(90, 0, 0)));
}

TEST(QuaternionTest, FromToRotationCarriesOneDirectionOntoAnother) {
  struct Case {
    Vector3 from, to;
  };
  // Opposite pairs such as up and down have a zero cross product and no unique turning axis. The
  // loop therefore checks only where the vector lands, not which half turn was chosen.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right()}, {Vector3::up(), Vector3::down()},
      {Vector3::right(), Vector3::left()},    {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
      {Vector3(0, 0, 2), Vector3(0, 0, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
    // Dot of a quaternion with itself is its squared length, so this also requires a unit result.
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
}

TEST(QuaternionTest, SlerpAndLerpInterpolateTheShortWay) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
  // Slerp clamps t to 1, whereas SlerpUnclamped carries on: t = 2 towards a yaw of 45 gives 90.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, Quaternion::Euler(0, 45, 0), 2.0f), b));
  // By symmetry a linear blend meets Slerp at the midpoint; at other values of t the two angles
  // differ slightly.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  // 10 and 350 are 20 degrees apart, so halfway is 0, not 180.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                           Quaternion::identity()));
  // The half angles are 5 and 175 degrees, so the plain half-angle forms have a dot product of cos
  // 170, about -0.985. Blending them without negating one would end at a half turn.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                           Quaternion::identity()));
}

TEST(QuaternionTest, AnglesAndStepping) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-2f);
  // Compared exactly, because acos magnifies rounding near 1: a dot product one float step too low
  // would already read as about 0.04 degrees.
  EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(10, 20, 30), Quaternion::Euler(10, 20, 30)), 0.0f);
  Quaternion target = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 30.0f),
                           Quaternion::Euler(0, 30, 0)));
  // A step of 200 exceeds the 90 degrees left, so the turn stops at the target.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 200.0f), target));
}

TEST(QuaternionTest, CompositionAppliesRightOperandFirst) {
  Quaternion yaw = Quaternion::Euler(0, 90, 0);
  Quaternion pitch = Quaternion::Euler(90, 0, 0);
  Vector3 v(0.3f, -1.2f, 2.0f);
  EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
  // Pitch acts first and takes forward to down, which yaw leaves alone. In the swapped product yaw
  // takes forward to right, and pitch about x leaves that alone.
  EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward(), Vector3::down()));
  EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward(), Vector3::right()));
  Quaternion q = Quaternion::Euler(12, 34, 56);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
}

TEST(QuaternionTest, NormalizeFixesLengthAndRescuesZero) {
  // Components are given as x, y, z, w. Dividing by the length, about 2.828, leaves 0.707 in y and
  // w, the sine and cosine of 45, which is a 90 degree yaw.
  Quaternion q(0, 2, 0, 2);
  q.Normalize();
  EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 90, 0)));
  // Zero length cannot be divided out, so normalising falls back to the identity.
  EXPECT_TRUE(SameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity()));
  EXPECT_TRUE(SameRotation(Quaternion(), Quaternion::identity()));
}

}  // namespace
}  // namespace engine
