/*
 * Exercises the life of a single value tween through its x position: start, delay, pause, resume,
 * loops, replay and finish. Tests take a linear mover that covers 10 units in one second, so x
 * divided by 10 is the share of the run that has passed. Its finish listener writes to a shared
 * list, which shows both how often the event came and whether the component was still enabled
 * then. The last tests check the curve helpers directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "tween_fixture.h"
#include "ui/tween/h_tween_position.h"
#include "ui/tween/h_tween_tools.h"

namespace uitween_test {
namespace {

class HTweenTest : public TweenTest {
 protected:
  // A straight move of x from 0 to 10 over 1 s.
  HTweenPosition* Mover() {
    HTweenPosition* t = Make<HTweenPosition>();
    t->from = engine::Vector3(0, 0, 0);
    t->to = engine::Vector3(10, 0, 0);
    t->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The enabled state is read while the event is being raised, so the recorded text reveals
    // whether disabling came before or after it.
    t->OnFinish.AddListener([this, t] {
      finishes.push_back(t->enabled() ? "finish:enabled" : "finish:disabled");
    });
    return t;
  }
  std::vector<std::string> finishes;
};

// Expected x after 0.25 s and after 1.25 s, the second being past the end of the one-second run.
struct DirectionCase {
  bool forward;
  bool isReversionCurve;
  float quarter, end;
};

TEST_F(HTweenTest, DirectionAndCurveMirrorDecideThePath) {
  const DirectionCase cases[] = {
      {true, true, 2.5f, 10},
      {false, true, 7.5f, 0},   // mirrored straight line: from `to` back to `from`
      {false, false, 2.5f, 10}, // without the mirror a backward play looks like a forward one
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward << " mirror " << c.isReversionCurve);
    HTweenPosition* t = Mover();
    t->isReversionCurve = c.isReversionCurve;
    t->Play(c.forward);
    Seconds(0.25);
    EXPECT_NEAR(X(t), c.quarter, 1e-3);
    Seconds(1);
    EXPECT_NEAR(X(t), c.end, 1e-3);
  }
}

TEST_F(HTweenTest, DefaultCurveIsAStraightLine) {
  HTweenPosition* t = Make<HTweenPosition>();
  // Only the end value is set; reaching 5 after half a second relies on the default start,
  // duration and curve.
  t->to = engine::Vector3(10, 0, 0);
  t->Play(true);
  Seconds(0.5);
  EXPECT_NEAR(X(t), 5, 1e-3);
}

TEST_F(HTweenTest, FinishDisablesBeforeRaisingOrKeepsEnabled) {
  for (bool hide : {true, false}) {
    finishes.clear();
    HTweenPosition* t = Mover();
    t->isHideOnFinsihed = hide;
    t->Play(true);
    Seconds(1.25);
    EXPECT_EQ(finishes, std::vector<std::string>{hide ? "finish:disabled" : "finish:enabled"});
    EXPECT_EQ(t->enabled(), !hide);
    EXPECT_FALSE(t->isPlayStart);
    EXPECT_EQ(t->tween, nullptr);
  }
}

// Expected x in the middle of the second cycle and after both cycles. At 1.5 s a restart has run 0
// to 5 again, a yoyo has come back from 10 to 5, and an incremental loop has gone on from 10 to
// 15.
struct LoopCase {
  engine::LoopType type;
  float at1_5, at2;
};

TEST_F(HTweenTest, LoopsFollowTheLoopType) {
  const LoopCase cases[] = {
      {engine::LoopType::Restart, 5, 10},
      {engine::LoopType::Yoyo, 5, 0},
      {engine::LoopType::Incremental, 15, 20},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    finishes.clear();
    HTweenPosition* t = Mover();
    t->loopType = c.type;
    t->Cycles = 2;
    t->Play(true);
    Seconds(1.5);
    EXPECT_NEAR(X(t), c.at1_5, 1e-3);
    EXPECT_TRUE(finishes.empty());
    // The total is now 2.125 s, one frame past two cycles. The finish comes once for the whole
    // run, not once per cycle.
    Seconds(0.625);
    EXPECT_NEAR(X(t), c.at2, 1e-3);
    EXPECT_EQ(finishes.size(), 1u);
  }
}

TEST_F(HTweenTest, DelayHoldsTheStartOnUnscaledTime) {
  engine::Time::set_timeScale(0);  // both the delay and the tween ignore the time scale
  HTweenPosition* t = Mover();
  t->delay = 0.5f;
  t->Play(true);
  EXPECT_TRUE(t->isPlayStart);
  Seconds(0.25);
  EXPECT_EQ(t->tween, nullptr);
  EXPECT_EQ(X(t), 0);
  // One second has passed in total, half of it delay, so x is near 5. The loose bound only asks
  // that the move is well under way.
  Seconds(0.75);
  EXPECT_GT(X(t), 2);
  Seconds(1);
  EXPECT_EQ(finishes, std::vector<std::string>{"finish:disabled"});
  // The scale is set through a static call and so is not tied to this test's objects. A failed
  // EXPECT does not leave the test, so this line is still reached.
  engine::Time::set_timeScale(1);
}

TEST_F(HTweenTest, SecondPlayDuringTheDelayReplacesTheFirstStart) {
  HTweenPosition* t = Mover();
  t->delay = 0.5f;
  t->Play(true);
  Seconds(0.25);
  t->Play(true);
  Seconds(0.5);  // the first start would be due now
  // The second call came at 0.25 s and moves the start to 0.75 s. Had both starts gone ahead, two
  // tweens would be active.
  EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 1);
  EXPECT_LT(X(t), 5);
  Seconds(1.5);
  EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(HTweenTest, PauseDuringTheDelayDoesNotStopTheStart) {
  HTweenPosition* t = Mover();
  t->delay = 0.5f;
  t->Play(true);
  Seconds(0.25);
  t->Pause();
  EXPECT_TRUE(t->isPause);
  // The start still happens at 0.5 s, so at 1.25 s the tween exists and is running although Pause
  // was called before it was created.
  Seconds(1);
  ASSERT_NE(t->tween, nullptr);
  EXPECT_TRUE(t->tween->IsPlaying());
  EXPECT_FALSE(t->isPlayStart);
  Seconds(1);
  EXPECT_NEAR(X(t), 10, 1e-3);
  EXPECT_TRUE(finishes.empty());  // nothing raised, nothing disabled
  EXPECT_TRUE(t->enabled());
}

TEST_F(HTweenTest, PauseAndResumeHoldTheValue) {
  HTweenPosition* t = Mover();
  t->Play(true);
  Seconds(0.25);
  t->Pause();
  Seconds(1);
  EXPECT_NEAR(X(t), 2.5, 1e-3);
  // Play without a direction resumes the held tween. A fresh start would give 2.5 after the next
  // quarter second instead of 5.
  t->Play();
  Seconds(0.25);
  EXPECT_NEAR(X(t), 5, 1e-3);
}

TEST_F(HTweenTest, PlayWhilePlayingKillsWithoutItsFinish) {
  HTweenPosition* t = Mover();
  t->Play(true);
  Seconds(0.5);
  t->delay = 0.5f;
  t->Play(true);
  Seconds(0.25);
  EXPECT_NEAR(X(t), 5, 1e-3);  // stays put until the new start
  EXPECT_TRUE(finishes.empty());
  // A quarter second of delay and one second of movement remain, so two seconds cover the new run.
  // The single finish belongs to it, since the killed run raised none.
  Seconds(2);
  EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(HTweenTest, FromTheCurrentStartsWhereTheTargetIsAndKeepsFrom) {
  HTweenPosition* t = Mover();
  t->fromTheCurrent = true;
  t->transform()->set_localPosition(engine::Vector3(4, 0, 0));
  t->Play(true);
  // Halfway from 4 to 10 is 7, whereas a start from the stored value would give 5. The field
  // itself keeps its 0.
  Seconds(0.5);
  EXPECT_NEAR(X(t), 7, 1e-3);
  EXPECT_EQ(t->from.x, 0);
}

TEST_F(HTweenTest, AutoPlayStartsOnEveryEnable) {
  HTweenPosition* t = Mover();
  t->AutoPlay = true;
  // The component is already enabled when AutoPlay is set, so it is switched off and on to get an
  // enable that sees the flag.
  t->set_enabled(false);
  t->set_enabled(true);
  Seconds(0.5);
  EXPECT_NEAR(X(t), 5, 1e-3);
  t->set_enabled(false);  // pauses the running tween
  EXPECT_TRUE(t->isPause);
  t->set_enabled(true);   // and starts over
  // Starting over gives 2.5; resuming from the paused 5 would give 7.5.
  Seconds(0.25);
  EXPECT_NEAR(X(t), 2.5, 1e-3);
}

TEST_F(HTweenTest, ReplayAfterAFinishRunsButRaisesNothing) {
  HTweenPosition* t = Mover();
  t->isHideOnFinsihed = false;
  t->Play(true);
  Seconds(1.25);
  finishes.clear();
  // The replay runs from the start again and passes its end within the next 1.5 s, but the finish
  // listener is not called.
  t->Replay();
  Seconds(0.5);
  EXPECT_NEAR(X(t), 5, 1e-3);
  Seconds(1);
  EXPECT_TRUE(finishes.empty());
}

TEST(HTweenToolsTest, ReverseCurveMirrorsTimesAndSwapsNegatedTangents) {
  engine::AnimationCurve curve({engine::Keyframe(0, 1, 0.1f, 0.2f), engine::Keyframe(0.5f, 2, 0.3f, 0.4f),
                                engine::Keyframe(2, 3, 0.5f, 0.6f)});
  engine::AnimationCurve mirrored = HTweenTools::ReverseCurve(curve);
  struct Expected {
    float time, value, in, out;
  };
  // Each time becomes 2 - t, 2 being the last key's time, and the key order is reversed: the key
  // at 0.5 moves to 1.5. Its tangents 0.3 and 0.4 become -0.4 in and -0.3 out, because the curve
  // is now travelled the other way.
  const Expected expected[] = {{0, 3, -0.6f, -0.5f}, {1.5f, 2, -0.4f, -0.3f}, {2, 1, -0.2f, -0.1f}};
  ASSERT_EQ(mirrored.length(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(mirrored[i].time, expected[i].time);
    EXPECT_FLOAT_EQ(mirrored[i].value, expected[i].value);
    EXPECT_FLOAT_EQ(mirrored[i].inTangent, expected[i].in);
    EXPECT_FLOAT_EQ(mirrored[i].outTangent, expected[i].out);
  }
  EXPECT_EQ(curve[0].time, 0);  // the source is untouched
}

TEST(HTweenToolsTest, CurveTimeIsTheLargestKeyTimeFromZero) {
  engine::AnimationCurve negative({engine::Keyframe(-2, 0), engine::Keyframe(-1, 1)});
  // Both key times are below zero, so the search, which starts from 0, finds nothing larger.
  EXPECT_EQ(HTweenTools().GetCurveTime(negative), 0);
  std::vector<engine::Keyframe> keys{{1, 10}, {3, 30}, {1, 11}, {2, 20}};
  // Sorts the keys in place by falling time: 3, 2, then the two at 1.
  HTweenTools().CompareToTime(keys);
  std::vector<float> values;
  for (const auto& k : keys) values.push_back(k.value);
  EXPECT_EQ(values, (std::vector<float>{30, 20, 10, 11}));  // equal times keep their order
}

}  // namespace
}  // namespace uitween_test
