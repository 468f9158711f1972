/*
 * Pins down when routines run and how they end: the first step, resuming in later frames, nested
 * and awaited routines, stopping, and exceptions. Routines and probes write into one journal
 * through Note, a test advances time with Step, and the order of the entries is what it compares.
 * Steps keeps only entries with a colon, those of the routines, while Noted without a filter also
 * shows the Update and LateUpdate of the host around them. SetUp uses up the host's first frame
 * and clears the journal, so tests start with an empty one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"
#include "support/probe.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Note;
using testing_support::Probe;

// Notes "<tag>:<i>" then waits a frame, `steps` times, then notes "<tag>:end".
Routine Ticker(std::string tag, int steps) {
  // With n steps the end is noted n frames after the start. Ticker("t", 2) notes t:0 at once, t:1
  // one frame later and t:end in the second frame.
  for (int i = 0; i < steps; ++i) {
    Note(tag + ":" + std::to_string(i));
    co_await NextFrame{};
  }
  Note(tag + ":end");
}

// The co_return makes this a coroutine; without a co_ keyword it would be a plain function that
// returns no Routine.
Routine Instant(std::string tag) {
  Note(tag + ":ran");
  co_return;
}

// With framesFirst at 0 it throws in its very first step, before any wait; with 2 it throws in the
// second frame after the start.
Routine Thrower(std::string tag, int framesFirst) {
  for (int i = 0; i < framesFirst; ++i) co_await NextFrame{};
  Note(tag + ":throws");
  throw std::runtime_error(tag + " failed");
}

// Gives each test a host that is already past its first frame, so its start-up callbacks do not
// mix with the entries under test.
class RoutineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::New("Host")->AddComponent<Probe>();
    Step();
    ClearJournal();
  }
  // What the routines noted ("tag:step"), without the probes' lifecycle callbacks.
  std::vector<std::string> Steps() { return Noted(":"); }
  Probe* host = nullptr;
};

// The entry t:0 between the two notes of the test shows that StartCoroutine runs the routine up to
// its first wait before it returns.
TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
  Note("test:before");
  Coroutine c = host->StartCoroutine(Ticker("t", 2));
  Note("test:after");
  EXPECT_TRUE(c.IsRunning());
  EXPECT_THAT(Steps(), ElementsAre("test:before", "t:0", "test:after"));
  Step(2);
  EXPECT_THAT(Steps(), ElementsAre("test:before", "t:0", "test:after", "t:1", "t:end"));
  EXPECT_TRUE(c.IsDone());
}

TEST_F(RoutineTest, NextFrameResumesBetweenUpdateAndLateUpdateOfTheNextFrame) {
  bool started = false;
  host->onUpdate = [&] {
    // Update is called in both frames, so the flag keeps a second routine from starting. Started
    // during Update, the routine still does not resume later in that same frame: t:1 comes in
    // frame 2.
    if (!started) host->StartCoroutine(Ticker("t", 2));
    started = true;
  };
  Step(2);
  EXPECT_THAT(Noted(), ElementsAre("Host.Update", "t:0", "Host.LateUpdate",  // frame 1
                                   "Host.Update", "t:1", "Host.LateUpdate"));  // frame 2
}

// Awaits a Routine directly, without StartCoroutine, so the child runs as part of this one. The
// argument picks a child that never waits or one that waits a frame.
Routine Parent(std::string childKind) {
  Note("p:start");
  if (childKind == "instant") {
    co_await Instant("c");
  } else {
    co_await Ticker("c", 1);
  }
  Note("p:after");
}

TEST_F(RoutineTest, ANestedRoutineThatEndsAtOnceCostsNoFrame) {
  host->StartCoroutine(Parent("instant"));
  EXPECT_THAT(Steps(), ElementsAre("p:start", "c:ran", "p:after"));
}

// The parent goes on right after c:end, before LateUpdate, and not a frame later.
TEST_F(RoutineTest, AParentResumesInTheSamePhaseItsNestedRoutineEnds) {
  host->StartCoroutine(Parent("ticker"));
  EXPECT_THAT(Steps(), ElementsAre("p:start", "c:0"));
  Step();
  EXPECT_THAT(Noted(), ElementsAre("p:start", "c:0", "Host.Update", "c:end", "p:after",
                                   "Host.LateUpdate"));
}

// Waits for a routine that was started on its own, through its handle. Several routines may wait
// on the same handle.
Routine AwaitHandle(Coroutine c, std::string tag) {
  Note(tag + ":waiting");
  co_await c;
  Note(tag + ":released");
}

// The worker needs three frames to end. Both waiters are released in that third frame, in the
// order in which they began to wait.
TEST_F(RoutineTest, AwaitingAHandleWaitsUntilThatRoutineEnds) {
  Coroutine worker = host->StartCoroutine(Ticker("w", 3));
  host->StartCoroutine(AwaitHandle(worker, "a"));
  host->StartCoroutine(AwaitHandle(worker, "b"));
  Step(2);
  EXPECT_THAT(Steps(), ElementsAre("w:0", "a:waiting", "b:waiting", "w:1", "w:2"));
  Step();
  EXPECT_THAT(Steps(), ElementsAre("w:0", "a:waiting", "b:waiting", "w:1", "w:2", "w:end",
                                   "a:released", "b:released"));
  ClearJournal();
  host->StartCoroutine(AwaitHandle(worker, "late"));
  EXPECT_THAT(Steps(), ElementsAre("late:waiting", "late:released")) << "a finished one: no wait";
}

// The release of the waiter is in the journal before any further Step, so it happens inside
// StopCoroutine.
TEST_F(RoutineTest, StopCoroutineEndsItAtOnceAndReleasesItsParent) {
  Coroutine worker = host->StartCoroutine(Ticker("w", 10));
  host->StartCoroutine(AwaitHandle(worker, "a"));
  Step();
  host->StopCoroutine(worker);
  EXPECT_TRUE(worker.IsDone());
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_THAT(Steps(), ElementsAre("w:0", "a:waiting", "w:1", "a:released"));
  Step(3);
  EXPECT_THAT(Steps(), ElementsAre("w:0", "a:waiting", "w:1", "a:released"))
      << "a stopped routine never runs another step";
}

Routine Outer() {
  Note("outer:start");
  co_await Ticker("inner", 5);
  Note("outer:after");  // never: stopping the outer routine ends the inner one too
}

TEST_F(RoutineTest, StoppingAParentStopsTheNestedRoutineItStarted) {
  Coroutine outer = host->StartCoroutine(Outer());
  Step();
  host->StopCoroutine(outer);
  // Six frames are more than the inner routine's five waits, so inner:end and outer:after would
  // have shown up if either routine had survived.
  Step(6);
  EXPECT_THAT(Steps(), ElementsAre("outer:start", "inner:0", "inner:1"));
}

TEST_F(RoutineTest, StopCoroutineIgnoresHandlesOfOtherHosts) {
  Probe* other = GameObject::New("Other")->AddComponent<Probe>();
  Coroutine c = other->StartCoroutine(Ticker("o", 2));
  host->StopCoroutine(c);
  // An empty handle is accepted and changes nothing.
  host->StopCoroutine(Coroutine());
  EXPECT_TRUE(c.IsRunning());
}

// The routine on the other host is the control: it still runs to its end after everything on the
// first host is stopped.
TEST_F(RoutineTest, StopAllCoroutinesStopsEveryRoutineOfTheHostOnly) {
  Probe* other = GameObject::New("Other")->AddComponent<Probe>();
  host->StartCoroutine(Ticker("a", 5));
  host->StartCoroutine(Outer());
  Coroutine keep = other->StartCoroutine(Ticker("keep", 2));
  host->StopAllCoroutines();
  EXPECT_EQ(host->RunningRoutineCount(), 0);
  Step(3);
  EXPECT_THAT(Steps(), ElementsAre("a:0", "outer:start", "inner:0", "keep:0", "keep:1",
                                   "keep:end"));
  EXPECT_TRUE(keep.IsDone());
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsItsRoutines) {
  Probe* child = GameObject::New("Child")->AddComponent<Probe>();
  // The child hangs below the host, so switching off the host also makes the child inactive.
  child->transform()->SetParent(host->transform(), false);
  Probe* survivor = GameObject::New("Survivor")->AddComponent<Probe>();
  Coroutine onChild = child->StartCoroutine(Ticker("child", 5));
  Coroutine onSurvivor = survivor->StartCoroutine(Ticker("survivor", 5));
  Coroutine onHost = host->StartCoroutine(Ticker("host", 5));

  host->gameObject()->SetActive(false);
  EXPECT_TRUE(onChild.IsDone()) << "routines on the whole subtree stop";
  EXPECT_TRUE(onHost.IsDone());
  // Activating the host again does not bring its routines back: the final list has only their
  // first entries.
  host->gameObject()->SetActive(true);
  Object::DestroyImmediate(survivor->gameObject());
  EXPECT_TRUE(onSurvivor.IsDone());
  Step(3);
  EXPECT_THAT(Steps(), ElementsAre("child:0", "survivor:0", "host:0"));
}

// Unlike deactivating the game object, disabling the component leaves its routines running to
// their end.
TEST_F(RoutineTest, ADisabledBehaviourKeepsItsRoutines) {
  Coroutine c = host->StartCoroutine(Ticker("t", 2));
  host->set_enabled(false);
  Step(2);
  EXPECT_TRUE(c.IsDone());
  EXPECT_THAT(Steps(), ElementsAre("t:0", "t:1", "t:end"));
}

TEST_F(RoutineTest, AnInactiveHostCannotStartRoutines) {
  host->gameObject()->SetActive(false);
  Coroutine c = host->StartCoroutine(Ticker("t", 1));
  // The handle is empty, and the journal shows that not even the first step ran.
  EXPECT_FALSE(c);
  EXPECT_THAT(Steps(), IsEmpty());
  EXPECT_TRUE(log->Contains(LogType::Error, "inactive"));
}

Routine Catcher(int childFrames) {
  try {
    co_await Thrower("child", childFrames);
    Note("catcher:not reached");
  } catch (const std::runtime_error& e) {
    Note(std::string("catcher:caught ") + e.what());
  }
  // The wait stands after the handler because C++ allows no co_await inside a catch block. It also
  // shows that a routine can go on waiting after it caught a child's exception.
  co_await NextFrame{};
  Note("catcher:goes on");
}

TEST_F(RoutineTest, AnExceptionInAnAwaitedRoutineIsRaisedInTheParent) {
  // The child throws either in its first step, inside StartCoroutine, or after two frames. In the
  // second case the catch comes in frame 2 and the last note in frame 3, so four steps are enough.
  for (int childFrames : {0, 2}) {
    SCOPED_TRACE(childFrames);
    ClearJournal();
    host->StartCoroutine(Catcher(childFrames));
    Step(4);
    EXPECT_THAT(Steps(), ElementsAre("child:throws", "catcher:caught child failed",
                                     "catcher:goes on"));
  }
  EXPECT_EQ(log->Count(LogType::Error), 0) << "a caught exception is not logged";
}

Routine NoCatch() {
  co_await Thrower("child", 1);
  Note("nocatch:not reached");
}

// The exception passes through the child and its parent but is logged one time. In the same frame
// the other routine still gets its turn, with other:1 right after child:throws.
TEST_F(RoutineTest, AnUncaughtExceptionIsLoggedOnceAndEndsOnlyItsRoutines) {
  Coroutine failing = host->StartCoroutine(NoCatch());
  Coroutine other = host->StartCoroutine(Ticker("other", 3));
  Step(4);
  EXPECT_TRUE(failing.IsDone());
  EXPECT_TRUE(other.IsDone());
  EXPECT_THAT(Steps(), ElementsAre("other:0", "child:throws", "other:1", "other:2", "other:end"));
  EXPECT_EQ(log->Count(LogType::Error), 1);
  EXPECT_TRUE(log->Contains(LogType::Error, "child failed"));
  EXPECT_EQ(Noted("Host.Update").size(), 4u) << "frames went on";
}

TEST_F(RoutineTest, AnExceptionInTheFirstStepStaysInsideStartCoroutine) {
  Coroutine c;
  // The assignment is inside the macro, so the handle can be checked afterwards. The exception is
  // logged and not passed on to the caller.
  EXPECT_NO_THROW(c = host->StartCoroutine(Thrower("now", 0)));
  EXPECT_TRUE(c.IsDone());
  EXPECT_TRUE(log->Contains(LogType::Error, "now failed"));
}

Routine StopsItself(Probe* host, Coroutine* self) {
  Note("self:1");
  co_await NextFrame{};
  // Stopping does not cut off the step that is running: the next note is still written, and the
  // routine ends at the wait after it.
  host->StopCoroutine(*self);
  Note("self:rest of the step");
  co_await NextFrame{};
  Note("self:never");
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
  Coroutine c;
  // The routine gets the address of c before StartCoroutine has filled it. That works because it
  // reads the handle only after its first wait, when the assignment is done.
  c = host->StartCoroutine(StopsItself(host, &c));
  Step(3);
  EXPECT_THAT(Steps(), ElementsAre("self:1", "self:rest of the step"));
  EXPECT_TRUE(c.IsDone());
}

// After destroying the host the routine uses its own state for one more note, so that state must
// last until the step is over. The host pointer is not touched again.
Routine DestroysItsHost(Probe* host) {
  Note("d:1");
  co_await NextFrame{};
  Object::DestroyImmediate(host->gameObject());
  Note("d:after destroy");
  co_await NextFrame{};
  Note("d:never");
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnHost) {
  Coroutine c = host->StartCoroutine(DestroysItsHost(host));
  Step(3);
  EXPECT_TRUE(c.IsDone());
  EXPECT_THAT(Steps(), ElementsAre("d:1", "d:after destroy"));
}

}  // namespace
}  // namespace engine
