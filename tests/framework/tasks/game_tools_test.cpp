/*
 * Drives the GameTools toolbox frame by frame and checks when its delays, repeating calls, queued
 * callbacks and coroutines run. The fixture makes the toolbox and steps one frame, after which
 * time moves only by the fixed delta passed to Step. Plain delays, keyed delays and repeating
 * calls follow different rules for zero delays and for registering twice, so they are tested
 * apart. Callbacks mostly write into local lists, which must outlive the registration; that is why
 * several tests unsubscribe or call Clear at the end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "support/engine_fixture.h"

namespace {
// Eight frames make one second: 0.25 s is 2 frames and 2 s is 16.
constexpr double kDt = 0.125;  // exact in binary, so timings land on frames

class GameToolsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_NE(GameTools::Instance(), nullptr);
    Step(1, kDt);  // the toolbox has started; the frame delta is kDt from here on
  }
  void Frames(int n) { Step(n, kDt); }
  // The frame number is read when the action runs, not when it is made, so an entry such as
  // "half@7" tells when the call happened.
  H_Action<> Note(const std::string& what) {
    return [this, what] { calls.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
  }
  std::vector<std::string> calls;
};

TEST_F(GameToolsTest, ToolboxIsOnePersistentNamedObject) {
  GameTools* tools = GameTools::Instance();
  EXPECT_EQ(tools->gameObject()->name(), "[GameTools]");
  // Living in this scene is what keeps the toolbox across scene changes.
  EXPECT_EQ(tools->gameObject()->scene(), world->dontDestroyScene());
  EXPECT_EQ(GameTools::Name(), "[GameTools]");
  EXPECT_EQ(GameTools::Instance(), tools);
}

TEST_F(GameToolsTest, PlainDelayOfZeroOrLessRunsAtOnce) {
  int frame = engine::Time::frameCount();
  GameTools::DelayInvoke(Note("zero"), 0);
  // Checked before the negative delay is registered, because that call writes the same message.
  EXPECT_FALSE(log->Contains("::延迟时间少于0"));
  GameTools::DelayInvoke(Note("minus"), -1);
  EXPECT_TRUE(log->Contains(engine::LogType::Info, "[GameTools]::延迟时间少于0"));
  // Both entries carry the calling frame's number: the actions ran inside DelayInvoke, without
  // waiting for a tick.
  EXPECT_EQ(calls, (std::vector<std::string>{"zero@" + std::to_string(frame), "minus@" + std::to_string(frame)}));
}

TEST_F(GameToolsTest, PlainDelayCountsFrameDeltasFromTheCallingFrame) {
  int frame = engine::Time::frameCount();
  GameTools::DelayInvoke(Note("half"), 0.5f);
  Frames(3);
  EXPECT_TRUE(calls.empty());
  Frames(1);  // deltas of the calling frame and three more reach 0.5
  EXPECT_EQ(calls, std::vector<std::string>{"half@" + std::to_string(frame + 4)});
}

// Registering a key again moves the deadline but drops the new action. The first call is due at
// frame 16; the second, made at frame 8, moves that to 8 + 16 = 24.
TEST_F(GameToolsTest, KeyedReRegistrationKeepsTheFirstActionAndRestartsItsTime) {
  GameTools::DelayInvoke("k", Note("a"), 2.0f);
  Frames(8);  // 1 s
  GameTools::DelayInvoke("k", Note("b"), 2.0f);
  // Now 23 frames in: the first deadline at 16 has passed without a call.
  Frames(15);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(GameTools::HasDelayKey("k"));
  Frames(1);  // 3 s after the first registration
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].substr(0, 2), "a@");
  EXPECT_FALSE(GameTools::HasDelayKey("k"));
  // Long enough to show that the dropped action does not turn up later.
  Frames(40);
  EXPECT_EQ(calls.size(), 1u);
}

// Unlike a plain delay of zero, a keyed one waits for the toolbox's tick and is not run inside the
// call.
TEST_F(GameToolsTest, KeyedDelayOfZeroRunsAtTheNextTick) {
  GameTools::DelayInvoke("now", Note("now"), 0);
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameToolsTest, KeyedCancelBeforeTimeAndFromInsideAnotherAction) {
  GameTools::DelayInvoke("cancelled", Note("never"), 0.5f);
  GameTools::CanelDelayInovke("cancelled");
  // Cancelling a key that was never registered does nothing.
  GameTools::CanelDelayInovke("unknown");
  EXPECT_FALSE(GameTools::HasDelayKey("cancelled"));

  // Visited newest first: "killer" runs first in the frame and cancels "victim".
  GameTools::DelayInvoke("keep", Note("keep"), 0.25f);
  // Due in the same frame as "killer" but visited after it, so the cancel must take effect within
  // the pass that is running.
  GameTools::DelayInvoke("victim", Note("victim"), 0.25f);
  GameTools::DelayInvoke("killer", [this] {
    calls.push_back("killer");
    GameTools::CanelDelayInovke("victim");
    GameTools::DelayInvoke("late", Note("late"), 0);  // counted down from the next frame
  }, 0.25f);
  Frames(2);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "killer");
  EXPECT_EQ(calls[1].substr(0, 5), "keep@");
  Frames(1);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].substr(0, 5), "late@");
  // Passes the deadlines of both cancelled actions, so a cancel that merely postponed them would
  // be noticed.
  Frames(10);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(GameToolsTest, RepeatingCallCounts) {
  struct Case {
    int repeatCount;
    std::vector<double> times;  // seconds after registration
  };
  // The first call comes after 1 s and the next ones 0.5 s apart. A count of 3 gives three calls,
  // while 0, 1 and 2 give two calls alike.
  const Case cases[] = {{3, {1.0, 1.5, 2.0}}, {0, {1.0, 1.5}}, {1, {1.0, 1.5}}, {2, {1.0, 1.5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repeatCount);
    std::vector<double> seen;
    double start = engine::Time::unscaledTime();
    GameTools::ToolInvokeRepeating("r", [&] { seen.push_back(engine::Time::unscaledTime() - start); }, 1.0f, 0.5f,
                                   c.repeatCount);
    // Five seconds let the repetition end before the next case reuses the name, and before the
    // captured locals go out of scope.
    Frames(40);
    // Exact comparison of doubles works because the times are multiples of 0.125.
    EXPECT_EQ(seen, c.times);
    calls.clear();
  }
}

TEST_F(GameToolsTest, RepeatingNameTwiceIsReportedAndCancelStopsIt) {
  int n = 0;
  GameTools::ToolInvokeRepeating("r", [&] { ++n; }, 0.25f, 0.25f, 100);
  GameTools::ToolInvokeRepeating("r", [&] { n += 1000; }, 0.25f, 0.25f, 100);
  EXPECT_TRUE(log->Contains(engine::LogType::Info, "方法r已经在执行!"));
  Frames(4);
  // Four frames are 0.5 s, so calls fall at 0.25 and 0.5. A second registration that took effect
  // would have added thousands.
  EXPECT_EQ(n, 2);
  GameTools::ToolCancelInvoke("r");
  GameTools::ToolCancelInvoke("unknown");
  Frames(8);
  EXPECT_EQ(n, 2);
}

// The int callback is registered before the plain one yet runs after it, so the order comes from
// the tick's stages and not from the order of registration. The argument 2 is handed back to the
// callback.
TEST_F(GameToolsTest, TickOrderIsUpdateThenRepeatingThenKeyedThenQueues) {
  std::vector<std::string> order;
  H_Action<> tick = [&] { order.push_back("update"); };
  GameTools::toolsUpdate() += tick;
  // The interval of 10 s keeps this to a single call in the one frame stepped.
  GameTools::ToolInvokeRepeating("r", [&] { order.push_back("repeating"); }, 0.0f, 10.0f, 5);
  GameTools::DelayInvoke("k", [&] { order.push_back("keyed"); }, 0);
  GameTools::RegisterMainThreadCallBack_Int([&](int v) { order.push_back("int" + std::to_string(v)); }, 2);
  GameTools::RegisterMainThreadCallBack([&] { order.push_back("plain"); });
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"update", "repeating", "keyed", "plain", "int2"}));
  // The subscriber refers to the local list and must go before the test returns.
  GameTools::toolsUpdate() -= tick;
}

TEST_F(GameToolsTest, ToolsUpdateSubscribersSeeChangesFromTheNextFrame) {
  int self = 0, twice = 0;
  // Declared first and assigned after, because the lambda refers to the variable in order to
  // remove itself.
  H_Action<> once;
  once = [&] {
    ++self;
    GameTools::toolsUpdate() -= once;
  };
  H_Action<> counted = [&] { ++twice; };
  GameTools::toolsUpdate() += once;
  GameTools::toolsUpdate() += counted;
  GameTools::toolsUpdate() += counted;
  Frames(3);
  EXPECT_EQ(self, 1);
  // Subscribed twice means called twice: 2 calls in each of 3 frames. The removal of "once" during
  // the first frame does not make the others skip a turn.
  EXPECT_EQ(twice, 6);
  GameTools::Clear();
  Frames(1);
  EXPECT_EQ(twice, 6);
}

TEST_F(GameToolsTest, AThrowingCallbackIsLoggedAndTheTickGoesOn) {
  std::vector<std::string> order;
  H_Action<> bad = [] { throw std::runtime_error("boom"); };
  H_Action<> good = [&] { order.push_back("update"); };
  GameTools::toolsUpdate() += bad;
  GameTools::toolsUpdate() += good;
  GameTools::ToolInvokeRepeating("bad", [] { throw std::runtime_error("rep"); }, 0, 100, 5);
  GameTools::DelayInvoke("k1", [] { throw std::runtime_error("key"); }, 0);
  // Keyed actions are visited newest first, so this one runs before the throwing "k1"; the queued
  // callback then shows that the tick went on after that throw.
  GameTools::DelayInvoke("k2", [&] { order.push_back("keyed"); }, 0);
  GameTools::RegisterMainThreadCallBack([] { throw std::runtime_error("queued"); });
  GameTools::RegisterMainThreadCallBack([&] { order.push_back("queued"); });
  // A plain delay of zero runs inside this call, so its exception has to be caught here and not in
  // the tick.
  GameTools::DelayInvoke([] { throw std::runtime_error("plain"); }, 0);
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"update", "keyed", "queued"}));
  for (const char* text : {"toolsUpdate of '[GameTools]' threw: boom", "repeating call 'bad' of '[GameTools]' threw: rep",
                           "delayed call 'k1' of '[GameTools]' threw: key",
                           "main-thread callback of '[GameTools]' threw: queued",
                           "delayed call of '[GameTools]' threw: plain"})
    EXPECT_TRUE(log->Contains(engine::LogType::Error, text)) << text;
  GameTools::Clear();
}

// The reference parameter is kept as a reference in the coroutine's frame, so the vector must live
// until the routine ends or is stopped.
engine::Routine TwoSteps(std::vector<int>& steps) {
  steps.push_back(1);
  co_await engine::NextFrame{};
  steps.push_back(2);
}
engine::Routine OneStep(std::vector<int>& steps) {
  steps.push_back(1);
  // Makes the function a coroutine although it never waits.
  co_return;
}

TEST_F(GameToolsTest, RoutinesRunTheirFirstStepAtOnceAndStopByHandle) {
  std::vector<int> steps;
  engine::Coroutine done = GameTools::StartToolCoroutine(OneStep(steps));
  EXPECT_TRUE(done.IsDone());
  engine::Coroutine running = GameTools::StartToolCoroutine(TwoSteps(steps));
  // One entry from each routine: both ran up to their first wait while being started.
  EXPECT_EQ(steps, (std::vector<int>{1, 1}));
  GameTools::StopToolCoroutine(running);
  Frames(2);
  EXPECT_EQ(steps, (std::vector<int>{1, 1}));
  GameTools::StopToolCoroutine(running);  // not running any more: nothing happens
  engine::Coroutine sliced = GameTools::StartSliceCoroutine(TwoSteps(steps));
  Frames(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 1, 1, 2}));
  EXPECT_TRUE(sliced.IsDone());
}

TEST_F(GameToolsTest, RoutineOutlivesTheCallersObject) {
  std::vector<int> steps;
  auto* caller = engine::GameObject::New("Caller");
  // The toolbox runs the routine, so destroying another object has no effect on it.
  GameTools::StartToolCoroutine(TwoSteps(steps));
  engine::Object::Destroy(caller);
  Frames(2);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(GameToolsTest, DelayedActivationAndDestruction) {
  auto* go = engine::GameObject::New("Later");
  GameTools::DelaySetActive(go, 0.25f, false);
  Frames(1);
  EXPECT_TRUE(go->activeSelf());
  Frames(2);
  EXPECT_FALSE(go->activeSelf());
  GameTools::DelaySetActive(nullptr, 0.1f, true);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "尝试SetActive失败:GameObect==null"));

  engine::Ref<engine::GameObject> doomed(engine::GameObject::New("Doomed"));
  GameTools::DestroyGameObject(doomed.get());
  // The handle reads true while the object exists and false once it is destroyed.
  EXPECT_TRUE(doomed);  // at the end of the frame
  Frames(1);
  EXPECT_FALSE(doomed);
}

TEST_F(GameToolsTest, AppEventsRaiseOnPauseAndOnFocusGained) {
  int paused = 0, focused = 0;
  GameTools::onApplicationPause() += H_Action<>([&] { ++paused; });
  GameTools::onApplicationFocus() += H_Action<>([&] { ++focused; });
  GameTools* tools = GameTools::Instance();
  tools->OnApplicationPause(true);
  tools->OnApplicationPause(false);
  tools->OnApplicationFocus(false);
  tools->OnApplicationFocus(true);
  // Each event is raised for one direction: pause on entering it, focus on gaining it. The
  // opposite calls just update the state read below.
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(focused, 1);
  EXPECT_FALSE(GameTools::pause());
  EXPECT_TRUE(GameTools::focus());
}

}  // namespace
