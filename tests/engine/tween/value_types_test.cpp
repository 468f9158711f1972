/*
 * Steps tweens of ints, doubles, vectors, colours and rotations, value callbacks and delayed
 * calls, and compares the results with hand-worked numbers. The fixture makes easing linear, so a
 * one-second tween gets a quarter further with each quarter-second frame. A last test makes a
 * setter throw to show that its tween ends alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/math/math_test_util.h"
#include "engine/time/time.h"
#include "tween_test_fixture.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

class ValueTypesTest : public tweentest::TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    Tweens::set_defaultEase(Ease::Linear);
  }
  template <class T>
  void Tween(T& slot, const T& to) {
    // Starts from whatever the slot holds and writes back through a reference, so the slot must
    // outlive the tween's frames.
    Tweens::To<T>([&slot] { return slot; }, [&slot](const T& v) { slot = v; }, to, 1.0f);
  }
};

TEST_F(ValueTypesTest, EveryValueTypeInterpolates) {
  int i = 0;
  double d = 1.0;
  Vector2 v2(0, 0);
  Vector4 v4(0, 0, 0, 0);
  Color c(0, 0, 0, 0);
  Quaternion q = Quaternion::identity();
  Tween(i, 10);
  Tween(d, 3.0);
  Tween(v2, Vector2(-4, 4));
  Tween(v4, Vector4(4, 8, 0, -4));
  Tween(c, Color(1, 0.5f, 1, 1));
  Tween(q, Quaternion::AngleAxis(90, Vector3::up()));
  Frames(1);
  EXPECT_EQ(i, 3);  // 2.5 rounds away from zero
  EXPECT_DOUBLE_EQ(d, 1.5);
  EXPECT_TRUE(Near(v2, {-1, 1}));
  EXPECT_TRUE(Near(v4, {1, 2, 0, -1}));
  EXPECT_TRUE(Near(c, {0.25f, 0.125f, 0.25f, 0.25f}));
  EXPECT_TRUE(SameRotation(q, Quaternion::AngleAxis(22.5f, Vector3::up())));

  // Incremental loops keep turning a rotation.
  Tweens::KillAll();
  q = Quaternion::identity();
  Tweens::To<Quaternion>([&] { return q; }, [&](const Quaternion& v) { q = v; },
                         Quaternion::AngleAxis(30, Vector3::up()), 1.0f)
      ->SetLoops(3, LoopType::Incremental);
  // Ten frames are 2.5 s, so two full loops of 30 degrees and half of the third: 75.
  Frames(10);
  EXPECT_TRUE(SameRotation(q, Quaternion::AngleAxis(75, Vector3::up())));
}

TEST_F(ValueTypesTest, VirtualValuesReportEveryChange) {
  std::vector<float> floats;
  Vector3 lastV3;
  Color lastColor;
  Tweens::Value(2.0f, 4.0f, 0.5f, [&](float v) { floats.push_back(v); });
  Tweens::Value(Vector3(0, 0, 0), Vector3(0, 0, 8), 1.0f, [&](Vector3 v) { lastV3 = v; });
  Tweens::Value(Color::black(), Color::white(), 1.0f, [&](Color v) { lastColor = v; });
  Frames(2);
  EXPECT_EQ(floats, (std::vector<float>{3.0f, 4.0f}));
  EXPECT_TRUE(Near(lastV3, {0, 0, 4}));
  // Black and white both have alpha 1, so alpha stays put.
  EXPECT_TRUE(Near(lastColor, {0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ValueTypesTest, DelayedCalls) {
  int unscaled = 0, scaled = 0, killed = 0, completed = 0;
  Tweens::DelayedCall(0.5f, [&] { ++unscaled; });
  // The false makes this call follow the time scale; the one above runs on unscaled time.
  Tweens::DelayedCall(0.5f, [&] { ++scaled; }, false);
  Tweens::DelayedCall(0.25f, [&] { ++killed; })->Kill();
  // Complete runs the call at once, while Kill above drops it unrun.
  Tweens::DelayedCall(10.0f, [&] { ++completed; })->Complete();
  EXPECT_EQ(completed, 1);
  Time::set_timeScale(0.0f);
  Frames(1);
  EXPECT_EQ(unscaled, 0);
  Frames(1);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(scaled, 0);
  Time::set_timeScale(1.0f);
  Frames(2);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(killed, 0);
  // Another second of frames shows that no call fires twice.
  Frames(4);
  EXPECT_EQ(unscaled + scaled + completed, 3);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(ValueTypesTest, AThrowingSetterEndsOnlyItsTween) {
  float good = 0;
  // Made first, so it throws before good has its turn in the same tick.
  auto bad = Tweens::To<float>([] { return 0.0f; },
                               [](float) { throw std::runtime_error("no such slot"); }, 1.0f, 1.0f);
  Tween(good, 1.0f);
  Frames(1);
  EXPECT_FALSE(bad->IsActive());
  EXPECT_TRUE(log->Contains(LogType::Error, "no such slot"));
  EXPECT_FLOAT_EQ(good, 0.25f);
}

}  // namespace
}  // namespace engine
