/*
 * Checks how time turns into tween values: loops, delays, callback order, time scales, start and
 * end options, speed-based durations and rejected settings. Tweens come from Float in the shared
 * fixture and write its value member, so a test running several in turn lets the earlier ones
 * finish, kills them or allows for them. Quarter-second frames make most expected values short
 * sums, given beside the checks. Settings are chained before the first frame, because start values
 * and speed-based lengths are worked out when the delay ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time.h"
#include "tween_test_fixture.h"

namespace engine {
namespace {

class TweenTimingTest : public tweentest::TweenTest {};

// One loop mode and ease with the values it should show at chosen frames. Four frames make one
// loop.
struct LoopCase {
  const char* name;
  LoopType type;
  Ease ease;
  // (frames since the start, expected value) for a 0..10 tween of 1 s with 3 loops.
  std::vector<std::pair<int, float>> samples;
};

TEST_F(TweenTimingTest, LoopsAtBoundariesAndMidLoop) {
  // The modes differ at a boundary: at frame 4 Restart already shows the new loop's 0, while Yoyo
  // and Incremental show 10. At frame 12 no loop follows, so Restart stays at 10. Incremental adds
  // 10 per loop, which gives 27.5 after 2.75 loops.
  const LoopCase cases[] = {
      {"restart", LoopType::Restart, Ease::Linear, {{2, 5}, {4, 0}, {5, 2.5f}, {11, 7.5f}, {12, 10}}},
      {"yoyo", LoopType::Yoyo, Ease::Linear, {{2, 5}, {4, 10}, {5, 7.5f}, {8, 0}, {10, 5}, {12, 10}}},
      {"incremental", LoopType::Incremental, Ease::Linear,
       {{2, 5}, {4, 10}, {6, 15}, {11, 27.5f}, {12, 30}}},
      // Yoyo mirrors the ease in time: 1/4 into the backward loop shows in-quad at 3/4.
      {"yoyo in-quad", LoopType::Yoyo, Ease::InQuad, {{1, 0.625f}, {5, 5.625f}, {7, 0.625f}}},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share value, and the step callback refers to a variable local to the loop body, so
    // no tween may run on into the next case.
    Tweens::KillAll();
    value = 0.0f;
    int steps = 0;
    auto t = Float(10.0f, 1.0f)->SetEase(c.ease)->SetLoops(3, c.type)->OnStepComplete([&] { ++steps; });
    int frame = 0;
    for (auto [at, expected] : c.samples) {
      Frames(at - frame);
      frame = at;
      EXPECT_NEAR(value, expected, 1e-4f) << "frame " << at;
      // Integer division gives the finished loops: frame 11 is 2, frame 12 is 3.
      EXPECT_EQ(t->CompletedLoops(), at / 4) << "frame " << at;
      EXPECT_EQ(steps, at / 4) << "frame " << at;
    }
  }
}

TEST_F(TweenTimingTest, LoopCountsAndEndlessLoops) {
  // Zero loops are raised to one, so the tween still plays once.
  auto once = Float(1.0f, 1.0f)->SetLoops(0);
  EXPECT_EQ(once->Loops(), 1);
  EXPECT_FLOAT_EQ(once->Duration(), 1.0f);
  once->Kill();

  auto endless = Float(1.0f, 1.0f)->SetLoops(-1, LoopType::Yoyo);
  // Ten full loops and a quarter of the eleventh, which runs forward, so the value is 0.25 and not
  // 0.75.
  Frames(41);  // 10.25 s
  EXPECT_TRUE(endless->IsPlaying());
  EXPECT_EQ(endless->CompletedLoops(), 10);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  EXPECT_NEAR(endless->Elapsed(false), 0.25f, 1e-5f);
  EXPECT_NEAR(endless->ElapsedPercentage(false), 0.25f, 1e-5f);
}

TEST_F(TweenTimingTest, DelayThenStartCallbacksInOrder) {
  value = 3.0f;
  auto t = Float(10.0f, 1.0f)
               ->SetDelay(0.5f)
               ->OnStart(Note("start"))
               ->OnPlay(Note("play"))
               ->OnUpdate(Note("update"))
               ->OnStepComplete(Note("step"))
               ->OnComplete(Note("complete"))
               ->OnKill(Note("kill"));
  Frames(1);
  EXPECT_TRUE(events.empty());
  value = 6.0f;  // the start value is read when the delay is over, not at creation
  // The delay ends exactly on this frame with no time left over, so the first update writes the
  // captured 6 unchanged.
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "play", "update"}));
  EXPECT_FLOAT_EQ(value, 6.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 8.0f);
  Frames(2);
  // Five updates, one for each frame from the end of the delay to the end of the tween. The last
  // frame then fires step, complete and kill, in that order.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "play", "update", "update", "update",
                                              "update", "update", "step", "complete", "kill"}));
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTimingTest, TimeScaleSlowsScaledTweensOnly) {
  float unscaled = 0.0f;
  auto scaled = Float(1.0f, 1.0f);
  auto free = Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
                  ->SetEase(Ease::Linear)
                  ->SetUpdate(true);
  Time::set_timeScale(0.5f);
  Frames(2);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);

  // A tween's own time scale multiplies in.
  scaled->SetTimeScale(4.0f);
  Frames(1);
  EXPECT_NEAR(value, 0.75f, 1e-5f);

  // A global scale of zero freezes the scaled tween, while the other runs its last quarter and
  // ends.
  Time::set_timeScale(0.0f);
  Frames(2);
  EXPECT_NEAR(value, 0.75f, 1e-5f);
  EXPECT_FALSE(free->IsActive());
  EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTimingTest, FromRelativeAndSnapping) {
  value = 2.0f;
  // From swaps the ends: the tween starts at the given 10 and returns to the current 2.
  Float(10.0f, 1.0f)->From();
  Frames(1);
  EXPECT_NEAR(value, 8.0f, 1e-5f);  // from 10 back to 2
  Frames(3);
  EXPECT_FLOAT_EQ(value, 2.0f);

  Float(10.0f, 1.0f)->SetRelative();
  Frames(2);
  EXPECT_NEAR(value, 7.0f, 1e-5f);  // 2 -> 12
  Frames(2);

  value = 2.0f;
  // The offset is applied before the swap: 2 + 10 = 12 becomes the start, and a quarter of the way
  // back is 9.5.
  Float(10.0f, 1.0f)->SetRelative()->From();  // from 12 back to 2
  Frames(1);
  EXPECT_NEAR(value, 9.5f, 1e-5f);
  Frames(3);

  value = 0.0f;
  Float(3.0f, 1.0f)->SetSnapping();
  Frames(1);
  EXPECT_FLOAT_EQ(value, 1.0f);  // 0.75 rounded
  Frames(1);
  EXPECT_FLOAT_EQ(value, 2.0f);  // 1.5 rounded away from zero
}

TEST_F(TweenTimingTest, SpeedBasedDurationFromDistanceAtStart) {
  value = 5.0f;
  // With SetSpeedBased the duration argument is read as units per second.
  auto t = Float(25.0f, 10.0f)->SetSpeedBased()->SetDelay(0.25f);
  // Had the length been fixed at creation, 20 units would take 2 s. Measured after the delay, 10
  // units take 1 s.
  value = 15.0f;  // changes the distance before it starts
  Frames(1);
  EXPECT_FLOAT_EQ(t->Duration(), 1.0f);  // 10 units at 10 per second
  Frames(2);
  EXPECT_NEAR(value, 20.0f, 1e-4f);
  Frames(2);
  EXPECT_FALSE(t->IsActive());
  EXPECT_FLOAT_EQ(value, 25.0f);
}

TEST_F(TweenTimingTest, BadInputIsLoggedAndSafe) {
  auto negative = Float(4.0f, -1.0f);
  EXPECT_TRUE(log->Contains(LogType::Error, "duration"));
  Frames(1);
  EXPECT_FLOAT_EQ(value, 4.0f);  // completes at once
  EXPECT_FALSE(negative->IsActive());

  log->Clear();
  auto still = Float(8.0f, 2.0f)->SetSpeedBased();
  // Three refused values, each logged once. The tween keeps normal speed, no delay and one loop,
  // as the 4.5 after one frame shows.
  still->SetTimeScale(-2.0f)->SetDelay(-1.0f)->SetLoops(-5);
  EXPECT_EQ(log->Count(LogType::Error), 3);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 4.5f);  // 2 units per second for a quarter second
  EXPECT_EQ(still->Loops(), 1);

  // Cleared so that the two checks below cannot be met by earlier messages.
  log->Clear();
  auto zeroSpeed = Float(0.0f, 0.0f)->SetSpeedBased();
  // An endless tween of zero length could never use up a frame's time, so it is logged and ended
  // instead of looping.
  auto endlessInstant = Float(1.0f, 0.0f)->SetLoops(-1);
  Frames(1);
  EXPECT_TRUE(log->Contains(LogType::Error, "speed"));
  EXPECT_TRUE(log->Contains(LogType::Error, "endlessly"));
  EXPECT_FALSE(zeroSpeed->IsActive());
  EXPECT_FALSE(endlessInstant->IsActive());
}

}  // namespace
}  // namespace engine
