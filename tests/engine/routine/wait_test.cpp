/*
 * Checks at which moment the various waits let a routine go on: after some seconds, on a
 * condition, after a fixed step, at the end of the frame or when an operation completes. Small
 * routines wait and then leave a note, and the tests move time with Step or RunFor and read the
 * notes. Where the phase matters, the unfiltered journal shows the note between the host's
 * callbacks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/routine/async_operation.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"
#include "support/probe.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing_support::Note;
using testing_support::Probe;

class RoutineWaitTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::New("Host")->AddComponent<Probe>();
    Step();
    ClearJournal();
  }
  Probe* host = nullptr;
};

// The wait is taken by reference and a coroutine does not copy what a reference points to, so the
// caller's object must outlive the routine.
Routine Repeat(const WaitForSeconds& wait, std::string tag, int times) {
  for (int i = 1; i <= times; ++i) {
    co_await wait;
    Note(tag);
  }
}

TEST_F(RoutineWaitTest, OneStoredWaitServesManyRoutinesManyTimes) {
  WaitForSeconds wait(0.3f);
  // Three routines share one wait, so the elapsed time cannot be kept as a single count in it.
  // Waits of 0.3 s end at about 0.3, 0.6 and 0.9 s; the checks at 0.25, 0.5, 0.8 and 1.1 s stay
  // well between those moments.
  for (const char* tag : {"tick-a", "tick-b", "tick-c"}) host->StartCoroutine(Repeat(wait, tag, 3));
  RunFor(0.25);
  EXPECT_EQ(Noted("tick").size(), 0u);
  RunFor(0.25);  // 0.5 s
  EXPECT_THAT(Noted("tick"), ElementsAre("tick-a", "tick-b", "tick-c"));
  RunFor(0.3);  // 0.8 s
  EXPECT_EQ(Noted("tick").size(), 6u);
  RunFor(0.3);  // 1.1 s
  EXPECT_EQ(Noted("tick-a").size(), 3u);
  EXPECT_EQ(Noted("tick").size(), 9u);
}

// The condition of WaitWhile is the negated flag, so both variants end when the flag turns true.
Routine UntilFlag(const bool* flag, bool useWhile) {
  if (useWhile) {
    WaitWhile wait([flag] { return !*flag; });
    co_await wait;
  } else {
    WaitUntil wait([flag] { return *flag; });
    co_await wait;
  }
  Note(useWhile ? "while:done" : "until:done");
}

TEST_F(RoutineWaitTest, WaitUntilAndWaitWhileResumeInTheFrameTheConditionHolds) {
  bool flag = false;
  int frame = 0;
  host->onUpdate = [&] {
    // The flag is set in the Update of the third frame, and both routines resume in that frame,
    // before LateUpdate.
    if (++frame == 3) flag = true;
  };
  host->StartCoroutine(UntilFlag(&flag, false));
  host->StartCoroutine(UntilFlag(&flag, true));
  Step(2);
  EXPECT_TRUE(Noted("done").empty());
  ClearJournal();
  Step();
  EXPECT_THAT(Noted(), ElementsAre("Host.Update", "until:done", "while:done", "Host.LateUpdate"));
}

Routine UntilWritten(const int* counter) {
  // The temporary lives until the whole await expression is finished, and so through the
  // suspension as well.
  co_await WaitUntil([counter] { return *counter >= 2; });  // a temporary in the await
  Note("until:done");
}

TEST_F(RoutineWaitTest, AWaitBuiltInTheAwaitExpressionWorks) {
  int counter = 0;
  // The counter reaches 2 in the second Update, so one frame is too early and two are enough.
  host->onUpdate = [&] { ++counter; };
  host->StartCoroutine(UntilWritten(&counter));
  Step(1);
  EXPECT_TRUE(Noted("done").empty());
  Step(1);
  EXPECT_EQ(Noted("done").size(), 1u);
}

// The exception comes out of the co_await, so the routine that waits can catch it like one thrown
// in its own code.
Routine BrokenCondition() {
  WaitUntil wait([]() -> bool { throw std::runtime_error("bad condition"); });
  try {
    co_await wait;
  } catch (const std::runtime_error& e) {
    Note(std::string("caught ") + e.what());
  }
}

TEST_F(RoutineWaitTest, AConditionThatThrowsRaisesInTheRoutine) {
  Coroutine c = host->StartCoroutine(BrokenCondition());
  Step();
  EXPECT_THAT(Noted("caught"), ElementsAre("caught bad condition"));
  EXPECT_TRUE(c.IsDone());
}

Routine EndOfFrame(std::string tag) {
  co_await WaitForEndOfFrame{};
  Note(tag);
}

TEST_F(RoutineWaitTest, WaitForEndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  bool started = false;
  host->onUpdate = [&] {
    // Started during Update, the routine still catches the end of that same frame: eof comes
    // before the second Update.
    if (!started) host->StartCoroutine(EndOfFrame("eof"));
    started = true;
  };
  Step(2);
  EXPECT_THAT(Noted(), ElementsAre("Host.Update", "Host.LateUpdate", "eof", "Host.Update",
                                   "Host.LateUpdate"));
}

Routine EveryFixedStep(int times) {
  for (int i = 0; i < times; ++i) {
    co_await WaitForFixedUpdate{};
    Note("fixed-routine");
  }
}

// The routine resumes between the two fixed steps of one frame, not once after both.
TEST_F(RoutineWaitTest, WaitForFixedUpdateResumesAfterEachFixedStep) {
  host->noteFixed = true;
  host->StartCoroutine(EveryFixedStep(3));
  Step(1, 0.04);  // two fixed steps
  EXPECT_THAT(Noted(), ElementsAre("Host.FixedUpdate", "fixed-routine", "Host.FixedUpdate",
                                   "fixed-routine", "Host.Update", "Host.LateUpdate"));
  ClearJournal();
  Step(1, 0.001);  // no fixed step: the routine keeps waiting
  EXPECT_TRUE(Noted("fixed-routine").empty());
  Step(1, 0.01);
  EXPECT_EQ(Noted("fixed-routine").size(), 1u);
}

class Download : public AsyncOperation {};

// The pointer is taken by value, so the routine itself keeps the operation alive while it waits.
Routine AwaitOperation(std::shared_ptr<Download> op) {
  co_await op;
  Note("loaded");
}

TEST_F(RoutineWaitTest, AnAwaitedOperationResumesItsRoutineOnceComplete) {
  auto op = std::make_shared<Download>();
  int frame = 0;
  host->onUpdate = [&] {
    // Completed in the Update of the third frame, and the routine goes on before LateUpdate of
    // that frame.
    if (++frame == 3) op->Complete();
  };
  host->StartCoroutine(AwaitOperation(op));
  Step(2);
  EXPECT_TRUE(Noted("loaded").empty());
  ClearJournal();
  Step();
  EXPECT_THAT(Noted(), ElementsAre("Host.Update", "loaded", "Host.LateUpdate"));
}

}  // namespace
}  // namespace engine
