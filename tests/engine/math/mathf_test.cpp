/*
 * Checks the scalar math helpers: wrapping, angles, rounding, interpolation, damping, powers of
 * two, gamma and noise. Most tests run a table of inputs and expected results, with a trace naming
 * the failing row. The damping tests instead simulate many frames, feeding position and velocity
 * from one call into the next, so they check the whole path as well as where it ends. Edge inputs
 * such as halves, empty ranges, NaN and values beyond int have their own expected results.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace engine {
namespace {

// Arguments and result of a two-argument function, shared by the wrapping and angle tables.
struct FloatCase {
  float a, b, expected;
};

TEST(MathfTest, RepeatWrapsIntoRangeIncludingNegatives) {
  // The result includes 0 but not the length, so exact multiples such as 6 and -3 give 0. A
  // negative input wraps upwards: -0.5 + 3 = 2.5, where fmod would leave -0.5.
  const FloatCase cases[] = {
      {3.5f, 3.0f, 0.5f}, {-0.5f, 3.0f, 2.5f}, {6.0f, 3.0f, 0.0f},
      {-3.0f, 3.0f, 0.0f}, {7.25f, 2.0f, 1.25f}, {0.0f, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Repeat(" << c.a << ", " << c.b << ")");
    EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-6f);
  }
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
  // One full bounce takes twice the length. With length 2, an input of 3 is 1 past the top and
  // comes back to 1; -1 wraps to 3 and gives the same.
  const FloatCase cases[] = {
      {0.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 2.0f}, {3.0f, 2.0f, 1.0f},
      {4.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 1.0f}, {-1.0f, 2.0f, 1.0f}, {2.5f, 2.0f, 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "PingPong(" << c.a << ", " << c.b << ")");
    EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-6f);
  }
}

TEST(MathfTest, DeltaAngleIsShortestSignedDifference) {
  // Results lie above -180 and up to 180, so a half turn is reported as positive. From 0 to -181
  // the short way is +179.
  const FloatCase cases[] = {
      {10.0f, 30.0f, 20.0f},  {350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f},
      {0.0f, 180.0f, 180.0f}, {0.0f, 540.0f, 180.0f}, {0.0f, -181.0f, 179.0f},
      {1080.0f, 0.0f, 0.0f},  {-90.0f, 90.0f, 180.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "DeltaAngle(" << c.a << ", " << c.b << ")");
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f);
  }
}

TEST(MathfTest, AngleHelpersGoTheShortWayRound) {
  // The difference is +20, so halfway is 350 + 10 = 360. The result continues from the start angle
  // and is not wrapped back to 0.
  EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);  // t is clamped
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  // The allowed step of 30 covers the remaining 20, so the target comes back as given, 10 rather
  // than 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f, 1e-4f);
}

TEST(MathfTest, RoundingSendsHalvesToEven) {
  struct Case {
    float in;
    int expected;
  };
  // The row at 1e7 + 1 lies where floats are 1 apart. Rounding by adding 0.5 and taking the floor
  // would fail there, since the sum itself rounds to 10000002.
  const Case cases[] = {
      {0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
      {-2.5f, -2}, {2.4f, 2},  {2.6f, 3},   {-2.6f, -3}, {0.0f, 0},  {1e7f + 1.0f, 10000001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "RoundToInt(" << c.in << ")");
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected);
    // Rounding -0.5 may give -0.0, which still compares equal to 0.
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.expected));
  }
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
}

TEST(MathfTest, IntConversionsSaturateInsteadOfOverflowing) {
  // Casting a float outside the int range is undefined in C++, so the limits must be applied
  // before the cast. NaN has no nearest int and gives 0.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::CeilToInt(std::nanf("")), 0);
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
  struct Case {
    float a, b;
    bool expected;
  };
  // No fixed tolerance fits these rows: 0.5 apart is close at 1e6, yet 0.00001 apart is not at 1.
  // Around zero only tiny differences pass, so 1e-45 does and 1e-30 does not.
  const Case cases[] = {
      {1.0f, 1.0f + 1e-7f, true},   {1.0f, 1.00001f, false},     {0.0f, 0.0f, true},
      {0.0f, 1e-45f, true},         {0.0f, 1e-30f, false},       {1e6f, 1e6f + 0.5f, true},
      {1e6f, 1e6f + 2.0f, false},   {-1.0f, 1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Approximately(" << c.a << ", " << c.b << ")");
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
    // Swapping the arguments must not change the answer.
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected);
  }
}

TEST(MathfTest, InverseLerpClampsAndHandlesEmptyRange) {
  struct Case {
    float a, b, v, expected;
  };
  // Reversed ends work as they are: (2.5 - 10) / (0 - 10) = 0.75. Equal ends would mean dividing
  // by zero, and give 0 instead.
  const Case cases[] = {
      {0.0f, 10.0f, 5.0f, 0.5f},  {10.0f, 0.0f, 2.5f, 0.75f}, {0.0f, 10.0f, -5.0f, 0.0f},
      {0.0f, 10.0f, 15.0f, 1.0f}, {3.0f, 3.0f, 3.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "InverseLerp(" << c.a << ", " << c.b << ", " << c.v << ")");
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.expected);
  }
}

TEST(MathfTest, LerpClampsButLerpUnclampedExtrapolates) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
  // The eased fraction is 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625, scaled here by 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 3.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so it counts as positive despite its sign bit.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(MathfTest, MinMaxOverLists) {
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
  // An empty list has no largest element and yields 0.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
}

TEST(MathfTest, PowersOfTwo) {
  struct Case {
    int in;
    bool isPower;
    int next, closest;
  };
  // Closest goes up on a tie: 6 is midway between 4 and 8 and gives 8. Between 64 and 128 the
  // midpoint is 96, so 90 goes down and 100 goes up. Zero and negative inputs give 0.
  const Case cases[] = {
      {0, false, 0, 0},     {1, true, 1, 1},       {3, false, 4, 4},    {5, false, 8, 4},
      {6, false, 8, 8},     {64, true, 64, 64},    {65, false, 128, 64}, {90, false, 128, 64},
      {100, false, 128, 128}, {-8, false, 0, 0},
      // Past the largest int power there is nothing bigger to return.
      {(1 << 30) + 1, false, 1 << 30, 1 << 30}, {INT_MAX, false, 1 << 30, 1 << 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.in);
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPower);
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest);
  }
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
  float x = 0.0f;
  float velocity = 0.0f;
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 300; ++i) {
    x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, dt);
    // Checked at each step, because an overshoot could settle back and go unnoticed at the end.
    ASSERT_LE(x, 10.0f) << "step " << i;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathfTest, SmoothDampNeverPassesTheTarget) {
  // Arriving fast (e.g. after the target jumped) is what would carry a spring past it.
  for (float dt : {1.0f / 60.0f, 0.1f, 0.5f}) {
    for (float incoming : {0.0f, 200.0f, 1000.0f}) {
      SCOPED_TRACE(testing::Message() << "dt " << dt << " incoming " << incoming);
      // Velocity is both input and output of the damping call, so it must be carried through the
      // loop and set afresh for each combination.
      float x = 0.0f, velocity = incoming;
      for (int i = 0; i < 50; ++i) {
        x = Mathf::SmoothDamp(x, 5.0f, velocity, 0.1f, dt);
        ASSERT_LE(x, 5.0f) << "step " << i;
      }
      EXPECT_NEAR(x, 5.0f, 1e-3f);
    }
  }
}

TEST(MathfTest, SmoothDampHonoursMaxSpeed) {
  float x = 0.0f;
  float velocity = 0.0f;
  const float dt = 1.0f / 60.0f;
  // The speed limit of 2 comes before the time step in this overload.
  for (int i = 0; i < 60; ++i) x = Mathf::SmoothDamp(x, 100.0f, velocity, 0.3f, 2.0f, dt);
  // One second at a 2 units/s cap, minus the time spent accelerating.
  EXPECT_GT(x, 1.0f);
  // 60 steps of 1/60 s at 2 units per second can cover at most 2 units.
  EXPECT_LE(x, 2.0f);
}

TEST(MathfTest, SmoothDampWithZeroDeltaTimeDoesNothing) {
  float velocity = 3.0f;
  // Position already equals the target here, so a velocity computed as distance over time would be
  // 0 / 0; the old velocity must survive.
  EXPECT_EQ(Mathf::SmoothDamp(4.0f, 4.0f, velocity, 0.3f, 0.0f), 4.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(MathfTest, SmoothDampAngleTakesTheShortWay) {
  float angle = 350.0f;
  float velocity = 0.0f;
  // The target is taken as 350 + 20 = 370, and the angle runs past 360 without wrapping.
  for (int i = 0; i < 300; ++i) angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
  EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

TEST(MathfTest, GammaCurvesAreInverse) {
  EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404f, 1e-4f);
  EXPECT_NEAR(Mathf::LinearToGammaSpace(0.5f), 0.73536f, 1e-4f);
  // The sRGB curve changes from a straight line to a power law at 0.04045, so these samples fall
  // on both pieces.
  for (float v : {0.0f, 0.001f, 0.04f, 0.2f, 0.5f, 0.9f, 1.0f}) {
    SCOPED_TRACE(v);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f);
  }
}

TEST(MathfTest, ConstantsHaveTheirUsualValues) {
  EXPECT_FLOAT_EQ(Mathf::Epsilon, 1.401298e-45f);
  // Needed beside the check above: EXPECT_FLOAT_EQ allows 4 representable steps, and zero is just
  // one step from the smallest denormal.
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
  EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
}

TEST(MathfTest, PerlinNoiseIsBoundedSmoothAndVaried) {
  // Each starts at the far end of the range, so the first sample replaces both.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 400; ++i) {
    float x = i * 0.173f - 20.0f;
    float y = i * 0.071f + 3.3f;
    float n = Mathf::PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    // A step of 0.001 may change the noise by 0.01 at most, which would expose a seam between
    // lattice cells.
    EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 1e-2f) << "jump at " << x << ", " << y;
    EXPECT_EQ(Mathf::PerlinNoise(x, y), n);  // no hidden state
    lo = std::fmin(lo, n);
    hi = std::fmax(hi, n);
  }
  EXPECT_GT(hi - lo, 0.3f);
  // Gradient noise vanishes on the lattice.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
  // Far from the origin it still varies rather than collapsing.
  EXPECT_NE(Mathf::PerlinNoise(1e6f + 0.5f, 0.25f), Mathf::PerlinNoise(1e6f + 3.5f, 0.25f));
}

}  // namespace
}  // namespace engine
