/*
 * Checks the calls that steer a running tween: kill, complete, play in either direction, goto,
 * pause, restart and rewind, and the queries that report its state. Float from the shared fixture
 * tweens value linearly and counts its writes in sets, while Note logs callbacks into events. Each
 * test steps a few quarter-second frames, makes a control call, and checks the value, the state
 * and the exact order of callbacks. Auto-kill is on by default, so tests that go on using a
 * finished tween switch it off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_test_fixture.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class TweenControlTest : public tweentest::TweenTest {};

TEST_F(TweenControlTest, KillStopsUpdatesAndFiresOnKillOnce) {
  auto t = Float(10.0f, 1.0f)->OnKill(Note("kill"))->OnComplete(Note("complete"));
  Frames(1);
  t->Kill();
  t->Kill();
  // The write count exposes a stray write even when it would store the same value again.
  int setsAtKill = sets;
  Frames(8);
  EXPECT_EQ(sets, setsAtKill);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(events, Events{"kill"});
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(t->IsPlaying());
  // Control calls on a killed tween do nothing.
  t->Play();
  t->Restart();
  t->Complete();
  EXPECT_EQ(sets, setsAtKill);

  events.clear();
  // Kill(true) completes first, so value jumps to 0 without a frame having run, and the complete
  // callback comes before the kill one.
  Float(0.0f, 1.0f)->OnKill(Note("kill"))->OnComplete(Note("complete"))->Kill(true);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(events, (Events{"complete", "kill"}));
}

TEST_F(TweenControlTest, CompleteJumpsToTheEndOnce) {
  auto t = Float(10.0f, 1.0f)
               ->SetAutoKill(false)
               ->SetLoops(3, LoopType::Yoyo)
               ->OnComplete(Note("complete"))
               ->OnUpdate(Note("update"));
  Frames(1);
  // Drops the update from the first frame. The list checked later then proves that neither the
  // jump nor the idle frames ran one.
  events.clear();
  t->Complete();
  t->Complete();
  Frames(2);
  EXPECT_FLOAT_EQ(value, 10.0f);  // three yoyo loops end at the end
  EXPECT_EQ(events, Events{"complete"});
  EXPECT_TRUE(t->IsComplete());
  EXPECT_TRUE(t->IsActive());
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_EQ(t->CompletedLoops(), 3);
  EXPECT_FLOAT_EQ(t->ElapsedPercentage(), 1.0f);

  // Before its delay is over, Complete still reads the start first.
  value = 4.0f;
  auto delayed = Float(8.0f, 1.0f)->SetDelay(5.0f)->SetLoops(2, LoopType::Yoyo)->OnStart(Note("start"));
  delayed->Complete();
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_FALSE(delayed->IsActive());
  EXPECT_EQ(events.back(), "start");
}

TEST_F(TweenControlTest, PlayBackwardsReturnsToTheStart) {
  auto t = Float(10.0f, 1.0f)->SetAutoKill(false)->OnRewind(Note("rewind"))->OnComplete(Note("complete"));
  Frames(4);
  EXPECT_TRUE(t->IsComplete());
  // Plays from the end back to 0, one quarter per frame. Reaching 0 stops the tween and fires the
  // rewind callback, not the complete one.
  t->PlayBackwards();
  EXPECT_TRUE(t->IsBackwards());
  EXPECT_TRUE(t->IsPlaying());
  Frames(1);
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_FALSE(t->IsComplete());
  Frames(3);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_EQ(events, (Events{"complete", "rewind"}));

  t->PlayForward();
  Frames(2);
  EXPECT_FLOAT_EQ(value, 5.0f);
  // Turning round mid-way.
  t->PlayBackwards();
  Frames(1);
  EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenControlTest, GotoJumpsAndPausesUnlessAskedToPlay) {
  auto t = Float(10.0f, 1.0f)->SetLoops(2, LoopType::Restart)->OnUpdate(Note("update"));
  // Positions run over the loops as a whole: 1.25 s is one finished loop plus a quarter of the
  // second.
  t->Goto(1.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(t->CompletedLoops(), 1);
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_TRUE(events.empty());  // jumps run no update callbacks
  Frames(2);
  EXPECT_FLOAT_EQ(value, 2.5f);

  t->Goto(0.5f, true);
  EXPECT_FLOAT_EQ(value, 5.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_NEAR(t->Elapsed(), 0.75f, 1e-6f);

  // Both loops together last 2 s, so 9 is held to the end.
  t->Goto(9.0f);  // past the end completes (and auto-kills)
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenControlTest, PausePlayRestartAndRewind) {
  value = 1.0f;
  auto t = Float(9.0f, 1.0f)
               ->SetDelay(0.5f)
               ->OnPlay(Note("play"))
               ->OnPause(Note("pause"))
               ->OnRewind(Note("rewind"))
               ->OnStart(Note("start"));
  // Two frames of delay, then one of motion: 1 + 8 * 0.25 = 3.
  Frames(3);
  EXPECT_FLOAT_EQ(value, 3.0f);
  t->Pause();
  Frames(2);
  EXPECT_FLOAT_EQ(value, 3.0f);
  t->TogglePause();
  Frames(1);
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_EQ(events, (Events{"start", "play", "pause", "play"}));
  events.clear();

  // Restart keeps the captured start and waits out the delay again.
  value = 100.0f;
  t->Restart();
  EXPECT_FLOAT_EQ(value, 1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 3.0f);
  // Passing false skips the delay, so one frame is enough to reach 3, where the full restart took
  // three.
  t->Restart(false);
  Frames(1);
  EXPECT_FLOAT_EQ(value, 3.0f);

  t->Rewind();
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(t->IsPlaying());
  Frames(2);
  EXPECT_FLOAT_EQ(value, 1.0f);
  // One entry for two restarts and a rewind, so restarting fires neither the start nor the play
  // callback again.
  EXPECT_EQ(events, Events{"rewind"});  // OnStart ran once only
  t->Play();
  Frames(3);  // the delay again, then a quarter
  EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenControlTest, QueriesReportTheTimeline) {
  auto t = Float(1.0f, 2.0f)->SetLoops(3)->SetDelay(1.0f)->SetId("intro")->SetId(7);
  // Loops count, 3 * 2 s, but the delay does not. Passing false asks for a single loop.
  EXPECT_FLOAT_EQ(t->Duration(), 6.0f);
  EXPECT_FLOAT_EQ(t->Duration(false), 2.0f);
  EXPECT_FALSE(t->HasStarted());
  // Playing means not paused, so it is true already during the delay, while HasStarted waits for
  // the delay to end.
  EXPECT_TRUE(t->IsPlaying());
  Frames(4 + 10);  // delay, then 2.5 s
  EXPECT_FLOAT_EQ(t->ElapsedDelay(), 1.0f);
  EXPECT_FLOAT_EQ(t->Elapsed(), 2.5f);
  EXPECT_FLOAT_EQ(t->Elapsed(false), 0.5f);
  EXPECT_EQ(t->CompletedLoops(), 1);
  EXPECT_NEAR(t->ElapsedPercentage(), 2.5f / 6.0f, 1e-6f);
  EXPECT_FLOAT_EQ(t->ElapsedPercentage(false), 0.25f);
  EXPECT_EQ(t->stringId(), "intro");
  EXPECT_EQ(t->intId(), 7);
}

TEST_F(TweenControlTest, CallbacksMayControlTheirOwnTween) {
  // Completing from inside an update ends the tween there and then.
  TweenPtr self;
  self = Float(10.0f, 1.0f)->OnUpdate([&] {
    if (value > 4.0f) self->Complete();
  })->OnComplete(Note("complete"));
  // The first frame gives 2.5 and the second 5, which passes 4 and triggers the jump to 10.
  Frames(2);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_FALSE(self->IsActive());
  EXPECT_EQ(events, Events{"complete"});

  // Restarting from OnComplete loops it by hand: it is not killed.
  int rounds = 0;
  value = 0.0f;
  TweenPtr again;
  again = Float(1.0f, 0.5f)->OnComplete([&] {
    if (++rounds < 3) again->Restart();
  });
  // A round takes two frames. The first ends here and restarts; the third, at frame 6, does not,
  // so auto-kill takes the tween.
  Frames(2);
  EXPECT_TRUE(again->IsActive());
  Frames(4);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(again->IsActive());
}

}  // namespace
}  // namespace engine
