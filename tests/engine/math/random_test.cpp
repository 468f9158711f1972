/*
 * Tests the seeded generator RandomSource and the static Random front, which forwards to whichever
 * source is installed on the calling thread. Sequences are compared with a twin built from the
 * same seed, while ranges and shapes are checked by drawing many samples from a fixed seed, so
 * results repeat from run to run. The installed source is held by address, so it must be
 * uninstalled before it goes out of scope.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <thread>

#include "math_test_util.h"

namespace engine {
namespace {

TEST(RandomSourceTest, SameSeedGivesSameSequence) {
  RandomSource a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t va = a.NextUInt();
    ASSERT_EQ(va, b.NextUInt()) << i;
    // Single draws from different seeds may coincide, so one difference in 100 is enough.
    differs |= va != c.NextUInt();
  }
  EXPECT_TRUE(differs);
  a.InitState(42);
  RandomSource fresh(42);
  EXPECT_EQ(a.value(), fresh.value());
  EXPECT_EQ(a.Range(0, 1000), fresh.Range(0, 1000));
}

TEST(RandomSourceTest, StateSnapshotReplays) {
  RandomSource r(9);
  r.value();
  // Saved after a draw, so merely reseeding would not pass for restoring the state.
  RandomSource::State saved = r.state();
  float first = r.Range(-5.0f, 5.0f);
  int second = r.Range(0, 100);
  r.SetState(saved);
  EXPECT_EQ(r.Range(-5.0f, 5.0f), first);
  EXPECT_EQ(r.Range(0, 100), second);
}

TEST(RandomSourceTest, SeedZeroStillProducesNumbers) {
  // Xorshift-style generators cannot leave an all-zero state, so a zero seed needs its own check.
  RandomSource r(0);
  uint32_t orAll = 0;
  for (int i = 0; i < 8; ++i) orAll |= r.NextUInt();
  EXPECT_NE(orAll, 0u);
}

TEST(RandomSourceTest, FloatRangesStayInBoundsAndAreUnbiased) {
  RandomSource r(1234);
  const int n = 20000;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    float ranged = r.Range(0.1f, 0.3f);
    ASSERT_GE(ranged, 0.1f);
    ASSERT_LE(ranged, 0.3f);
    // Reversed float bounds are accepted and span the same interval.
    float reversed = r.Range(5.0f, -5.0f);
    ASSERT_GE(reversed, -5.0f);
    ASSERT_LE(reversed, 5.0f);
  }
  // The standard error of this mean is about 0.002, so 0.01 leaves roughly five of them.
  EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(RandomSourceTest, IntRangeExcludesMaxAndCoversEverything) {
  RandomSource r(5);
  int counts[5] = {};
  for (int i = 0; i < 10000; ++i) {
    int v = r.Range(10, 15);
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 15);
    ++counts[v - 10];
  }
  // Five values share 10000 draws, 2000 each, with a standard deviation of 40.
  for (int c : counts) EXPECT_NEAR(c, 2000, 200);
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed int range returns its first argument.
  EXPECT_EQ(r.Range(5, 3), 5);
  for (int i = 0; i < 100; ++i) {
    int v = r.Range(-3, -1);
    ASSERT_TRUE(v == -3 || v == -2) << v;
    // The width of this range is 2^32 - 1, which overflows a signed int.
    int wide = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
}

TEST(RandomSourceTest, GeometricSamplesHaveTheRightShape) {
  RandomSource r(77);
  double circleSum = 0;
  for (int i = 0; i < 2000; ++i) {
    Vector2 c = r.insideUnitCircle();
    ASSERT_LE(c.magnitude(), 1.0f + 1e-6f);
    circleSum += c.magnitude();
    ASSERT_LE(r.insideUnitSphere().magnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    Quaternion q = r.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  // Uniform over the disc puts the mean radius at 2/3, not 1/2.
  EXPECT_NEAR(circleSum / 2000, 2.0 / 3.0, 0.02);
}

TEST(RandomSourceTest, ColorHsvHonoursItsRanges) {
  RandomSource r(3);
  EXPECT_TRUE(mathtest::Near(r.ColorHSV(0, 0, 1, 1, 1, 1), Color::red()));
  for (int i = 0; i < 200; ++i) {
    Color c = r.ColorHSV(0, 1, 0, 1, 0.2f, 0.4f, 0.5f, 0.6f);
    // The largest colour component equals the HSV value, so it must stay within 0.2 to 0.4.
    ASSERT_LE(c.maxColorComponent(), 0.4f + 1e-6f);
    ASSERT_GE(c.maxColorComponent(), 0.2f - 1e-6f);
    ASSERT_GE(c.a, 0.5f);
    ASSERT_LE(c.a, 0.6f);
  }
}

TEST(RandomTest, StaticsUseTheInstalledSource) {
  RandomSource installed(100), twin(100);
  Random::SetCurrent(&installed);
  EXPECT_EQ(&Random::Current(), &installed);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Random::Range(0, 1 << 30), twin.Range(0, 1 << 30));
  Random::InitState(100);
  EXPECT_EQ(Random::value(), RandomSource(100).value());
  // Passing null uninstalls the local source, so Current no longer refers to it after the test
  // returns.
  Random::SetCurrent(nullptr);
  EXPECT_NE(&Random::Current(), &installed);
}

TEST(RandomTest, ScopeRestoresThePreviousSource) {
  RandomSource outer(1), inner(2);
  Random::Scope outerScope(outer);
  {
    Random::Scope innerScope(inner);
    EXPECT_EQ(&Random::Current(), &inner);
  }
  EXPECT_EQ(&Random::Current(), &outer);
}

TEST(RandomTest, InstallationIsPerThread) {
  RandomSource installed(8);
  Random::Scope scope(installed);
  const RandomSource* seenByOther = nullptr;
  std::thread other([&] { seenByOther = &Random::Current(); });
  // The join makes the other thread's write visible before it is read here.
  other.join();
  EXPECT_NE(seenByOther, &installed);
  EXPECT_EQ(&Random::Current(), &installed);
}

}  // namespace
}  // namespace engine
