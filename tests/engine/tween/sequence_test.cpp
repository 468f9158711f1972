/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and then plays,
 * loops, reverses, jumps and dies as a whole. Of builds linear parts that write the fixture's
 * floats, a sequence takes them in, and Frames moves the clock in quarter-second steps. The
 * floats, and the events recorded through Note, are then compared with values worked out by hand.
 * Parts have to be added before the sequence first runs; after that they are driven and killed
 * through it.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "tween_test_fixture.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class SequenceTest : public tweentest::TweenTest {
 protected:
  // A linear tween of `slot`.
  std::shared_ptr<ValueTween<float>> Of(float& slot, float to, float duration) {
    // Both lambdas hold a reference to slot, so it has to outlive the tween. The fixture's members
    // do.
    auto t = Tweens::To<float>([&slot] { return slot; }, [&slot](float v) { slot = v; }, to,
                               duration);
    // Linear keeps the expected values simple: 0 to 4 over 1 s gains exactly 1 per frame.
    t->SetEase(Ease::Linear);
    return t;
  }
  // Separate slots let overlapping parts be told apart. GoogleTest builds a new fixture for each
  // test, so they start at 0.
  float x = 0, y = 0, z = 0;
};

TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalsAndCallbacks) {
  // Built first but appended last, so its start value shows whether the getter runs at creation
  // (0) or when the timeline reaches it (6).
  auto d = Of(x, 10.0f, 1.0f);
  d->OnStart(Note("d start"));
  SequencePtr s = Tweens::NewSequence();
  // Append places at the current end and moves it; Join shares the start of the part placed before
  // it. The two Insert calls end at 0.75, inside the 1.5 s already laid out, so the next Append
  // still lands at 1.5.
  s->Append(Of(x, 4.0f, 1.0f))            // 0 .. 1
      ->Join(Of(y, 2.0f, 0.5f))           // 0 .. 0.5
      ->AppendInterval(0.5f)              // to 1.5
      ->AppendCallback(Note("at 1.5"))
      ->Insert(0.25f, Of(z, 1.0f, 0.5f))  // 0.25 .. 0.75
      ->InsertCallback(0.75f, Note("at 0.75"))
      ->PrependCallback(Note("at 0"))
      ->Append(d);                        // 1.5 .. 2.5
  s->OnComplete(Note("complete"));
  EXPECT_FLOAT_EQ(s->Duration(), 2.5f);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 1);  // the parts belong to the sequence

  // State expected after a given frame, with the events fired since the row before it.
  struct Frame {
    int frame;
    float x, y, z;
    Events events;
  };
  const Frame frames[] = {
      {1, 1, 1, 0, {"at 0"}},
      {2, 2, 2, 0.5f, {}},
      {3, 3, 2, 1, {"at 0.75"}},
      {4, 4, 2, 1, {}},
      {5, 4, 2, 1, {}},
      // x was moved to 6 by the test after frame 5: d reads its start when it is reached.
      {6, 6, 2, 1, {"at 1.5", "d start"}},
      {8, 8, 2, 1, {}},
      {10, 10, 2, 1, {"complete"}},
  };
  int at = 0;
  for (const Frame& f : frames) {
    events.clear();
    // Written before the step that reaches 1.5 s, so d captures 6 and runs 6 to 10: 8 at frame 8,
    // halfway through.
    if (f.frame == 6) x = 6.0f;
    Frames(f.frame - at);
    at = f.frame;
    SCOPED_TRACE(testing::Message() << "frame " << f.frame);
    EXPECT_FLOAT_EQ(x, f.x);
    EXPECT_FLOAT_EQ(y, f.y);
    EXPECT_FLOAT_EQ(z, f.z);
    EXPECT_EQ(events, f.events);
  }
  EXPECT_FALSE(s->IsActive());
  EXPECT_FALSE(d->IsActive());
}

// One pass lasts 2 s, or 8 frames. Frame 9 is 0.25 s into the second pass: Restart shows x at 1
// with y put back to 0, while Yoyo stands at 1.75 s on the timeline, where y is 1.5. The callback
// at 1 s counts again in the second pass, in either direction.
TEST_F(SequenceTest, LoopsAndYoyosAsAWhole) {
  struct Case {
    LoopType type;
    // (frame, x, y, callbacks so far) for two loops of x 0..4 then y 0..2, a callback between.
    std::vector<std::tuple<int, float, float, int>> samples;
  };
  const Case cases[] = {
      {LoopType::Restart, {{4, 4, 0, 1}, {6, 4, 1, 1}, {9, 1, 0, 1}, {12, 4, 0, 2}, {16, 4, 2, 2}}},
      {LoopType::Yoyo, {{4, 4, 0, 1}, {9, 4, 1.5f, 1}, {12, 4, 0, 2}, {13, 3, 0, 2}, {16, 0, 0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    x = y = 0;
    int calls = 0;
    auto s = Tweens::NewSequence()
                 ->Append(Of(x, 4.0f, 1.0f))
                 ->AppendCallback([&] { ++calls; })
                 ->Append(Of(y, 2.0f, 1.0f));
    s->SetLoops(2, c.type);
    int at = 0;
    // Sample frames count from the start of the case, so the loop steps by the difference to the
    // previous one.
    for (auto [frame, ex, ey, ecalls] : c.samples) {
      Frames(frame - at);
      at = frame;
      EXPECT_FLOAT_EQ(x, ex) << "frame " << frame;
      EXPECT_FLOAT_EQ(y, ey) << "frame " << frame;
      EXPECT_EQ(calls, ecalls) << "frame " << frame;
    }
    EXPECT_FALSE(s->IsActive());
  }
}

TEST_F(SequenceTest, NestedDelayLoopsAndEaseTakeTheirPlace) {
  auto inner = Of(x, 4.0f, 0.5f);
  inner->SetDelay(0.5f)->SetLoops(2, LoopType::Yoyo)->SetEase(Ease::InQuad);
  auto s = Tweens::NewSequence()->Append(inner)->Append(Of(y, 1.0f, 0.5f));
  // 0.5 s delay, two loops of 0.5 s and 0.5 s for y: a part's delay and loops take up room on the
  // timeline.
  EXPECT_FLOAT_EQ(s->Duration(), 2.0f);
  x = 9.0f;  // not read until the delay inside the sequence is over
  Frames(1);
  EXPECT_FLOAT_EQ(x, 9.0f);
  EXPECT_FALSE(inner->HasStarted());
  // Set before the delay ends at 0.5 s, so the captured start is 0 and not 9.
  x = 0.0f;
  Frames(2);                       // 0.75: a quarter-second into the first loop
  EXPECT_FLOAT_EQ(x, 4.0f * 0.25f);  // in-quad at 0.5
  Frames(1);
  EXPECT_FLOAT_EQ(x, 4.0f);
  Frames(1);                       // yoyo: in-quad mirrored
  EXPECT_FLOAT_EQ(x, 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(y, 1.0f);
}

// Tracing the calls: x sits at 0, Prepend pushes it to 0.5 and puts y at 0, Join puts z at 0
// beside y, and PrependInterval moves all three by another 0.5 s.
TEST_F(SequenceTest, PrependShiftsAndJoinFollowsTheLastPlaced) {
  auto s = Tweens::NewSequence()
               ->Append(Of(x, 1.0f, 0.5f))   // ends up at 1 .. 1.5
               ->Prepend(Of(y, 1.0f, 0.5f))  // 0.5 .. 1 after the interval
               ->Join(Of(z, 1.0f, 0.25f))    // with y
               ->PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(y, 0.0f);
  EXPECT_FLOAT_EQ(z, 0.0f);
  // At 0.75 s y is halfway through its 0.5 s, while z, half as long, has finished.
  Frames(1);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_FLOAT_EQ(z, 1.0f);
  EXPECT_FLOAT_EQ(x, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(SequenceTest, BackwardsAndRewindRestoreStartValues) {
  // Two parts on the same value: going back, the earlier part wins.
  x = 1.0f;
  auto s = Tweens::NewSequence()->Append(Of(x, 3.0f, 0.5f))->Append(Of(x, 7.0f, 0.5f));
  // Without this the sequence would be killed on completing, and PlayBackwards would have nothing
  // to reverse.
  s->SetAutoKill(false)->OnRewind(Note("rewind"));
  Frames(4);
  EXPECT_FLOAT_EQ(x, 7.0f);
  s->PlayBackwards();
  // Back at 0.75 s, halfway through the second part, which runs from 3 to 7.
  Frames(1);
  EXPECT_FLOAT_EQ(x, 5.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(events, Events{"rewind"});

  s->PlayForward();
  Frames(3);
  EXPECT_FLOAT_EQ(x, 5.0f);
  s->Rewind();
  EXPECT_FLOAT_EQ(x, 1.0f);
  // The jump from 0 passes over the whole first part, yet the second still runs from 3, giving 5
  // again.
  s->Goto(0.75f);
  EXPECT_FLOAT_EQ(x, 5.0f);
}

// Covers a sequence used as a part of another: its length counts in the outer duration, and
// completing the outer one ends it too.
TEST_F(SequenceTest, NestedSequencesCompleteAndKill) {
  int calls = 0;
  auto inner = Tweens::NewSequence()->Append(Of(y, 2.0f, 1.0f))->AppendCallback([&] { ++calls; });
  auto part = Of(x, 1.0f, 1.0f);
  part->OnKill(Note("part killed"));
  auto outer = Tweens::NewSequence()->Append(part)->Append(inner);
  EXPECT_FLOAT_EQ(outer->Duration(), 2.0f);
  // At 1.5 s part is done and inner is halfway. The kill note is checked after Complete, when it
  // has to appear exactly once.
  Frames(6);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 1.0f);
  outer->Complete();  // jumps: the inner callback is skipped
  EXPECT_FLOAT_EQ(y, 2.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(inner->IsActive());
  EXPECT_EQ(events, Events{"part killed"});

  x = y = 0;
  auto again = Tweens::NewSequence()->Append(Of(y, 2.0f, 1.0f))->AppendCallback([&] { ++calls; });
  // Passing true runs the callbacks that the jump passes over, in contrast to the plain Complete
  // above.
  again->Complete(true);
  EXPECT_EQ(calls, 1);

  // A part cannot be controlled on its own, and a killed sequence stops its parts.
  auto solo = Of(z, 1.0f, 1.0f);
  auto third = Tweens::NewSequence()->Append(solo);
  solo->Kill();
  EXPECT_TRUE(log->Contains(LogType::Warning, "inside a sequence"));
  Frames(1);
  third->Kill();
  // Taken after the kill, so any later write by solo would show as a difference.
  float zAtKill = z;
  Frames(2);
  EXPECT_FLOAT_EQ(z, zAtKill);
  EXPECT_FALSE(solo->IsActive());
}

// A refused part logs an error and leaves the sequence unchanged, and the call still returns the
// sequence so that chains go on.
TEST_F(SequenceTest, RejectsParts) {
  auto started = Of(x, 1.0f, 1.0f);
  Frames(1);
  auto s = Tweens::NewSequence();
  auto other = Tweens::NewSequence();
  auto taken = Of(y, 1.0f, 1.0f);
  other->Append(taken);
  auto killed = Of(y, 1.0f, 1.0f);
  killed->Kill();
  // Five refusals in turn: already running, null, the sequence itself, owned by another sequence,
  // and killed.
  s->Append(started)->Append(nullptr)->Append(s)->Append(taken)->Append(killed);
  EXPECT_EQ(s->ItemCount(), 0u);
  EXPECT_EQ(log->Count(LogType::Error), 5);

  auto endless = Of(z, 1.0f, 0.5f);
  endless->SetLoops(-1);
  // Accepted, but cut to a single loop with an error, since an endless part would leave no end to
  // append after. This is the sixth error, and the late interval below is the seventh.
  s->Append(endless);
  EXPECT_FLOAT_EQ(s->Duration(), 0.5f);
  Frames(1);
  s->AppendInterval(1.0f);  // too late: it has started
  EXPECT_FLOAT_EQ(s->Duration(), 0.5f);
  EXPECT_EQ(log->Count(LogType::Error), 7);
}

// The target goes at 0.25 s, before part is due at 0.5 s. Its setter must not run, but its slot
// stays, so y beside it and the sequence itself finish on time.
TEST_F(SequenceTest, PartWithADestroyedTargetIsSkipped) {
  GameObject* go = GameObject::New("gone");
  int sets = 0;
  auto part = Tweens::To<float>([] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 0.5f);
  part->SetTarget(go);
  auto s = Tweens::NewSequence()->Append(Of(x, 1.0f, 0.5f))->Append(part)->Join(Of(y, 1.0f, 0.5f));
  Frames(1);
  Object::DestroyImmediate(go);
  Frames(3);
  EXPECT_EQ(sets, 0);
  EXPECT_FALSE(part->IsActive());
  EXPECT_FLOAT_EQ(y, 1.0f);
  EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, CallbackThatKillsItsSequence) {
  // Declared ahead of the assignment because the callback captures s by reference and reads it
  // when it fires, at 0.5 s.
  SequencePtr s;
  s = Tweens::NewSequence()
          ->Append(Of(x, 1.0f, 0.5f))
          ->AppendCallback([&] { s->Kill(); })
          ->AppendCallback(Note("after the kill"))
          ->Append(Of(y, 1.0f, 0.5f));
  s->OnKill(Note("killed"));
  Frames(4);
  // The kill takes effect inside the step: the second callback, due at the same moment, is dropped
  // along with the y part.
  EXPECT_EQ(events, Events{"killed"});
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);
}

}  // namespace
}  // namespace engine
