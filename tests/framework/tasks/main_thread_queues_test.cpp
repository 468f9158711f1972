/*
 * Checks how GameTools hands callbacks over to the main thread: registering one only queues it,
 * and a later engine tick runs it. The fixture creates the GameTools toolbox and steps one frame,
 * so tests begin with a toolbox that already ticks; the last test restarts the world to go without
 * one. Callbacks write into locals captured by reference, so a test has to step until its
 * callbacks have run before it returns.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/tasks/game_tools.h"
#include "support/engine_fixture.h"

namespace {
class MainThreadQueuesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameTools::Instance();
    Step(1);
  }
};

TEST_F(MainThreadQueuesTest, WorkerCallbacksRunOnTheMainThreadInTheNextTickInOrder) {
  std::vector<std::string> texts;
  // Default-constructed, it equals the id of no running thread, so the last check also fails if no
  // callback ran.
  std::thread::id ranOn;
  std::thread worker([&] {
    for (const char* t : {"a", "b", "c"})
      GameTools::RegisterMainThreadCallBack_String(
          [&](std::string s) {
            // No lock is needed: the callbacks run inside Step on the main thread, after the
            // worker has been joined.
            texts.push_back(s);
            ranOn = std::this_thread::get_id();
          },
          t);
  });
  worker.join();
  EXPECT_TRUE(texts.empty());  // queued only
  Step(1);
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MainThreadQueuesTest, EveryQueueCarriesItsArguments) {
  std::vector<std::string> got;
  std::thread worker([&] {
    GameTools::RegisterMainThreadCallBack_Float(
        [&](float f) { got.push_back("f" + std::to_string(f)); }, 0.5f);
    // any_cast asks for exactly std::string. A bare literal would be stored as const char* and the
    // cast would throw bad_any_cast.
    GameTools::RegisterMainThreadCallBack_Object(
        [&](std::any o) { got.push_back("o" + std::any_cast<std::string>(o)); }, std::string("x"));
    GameTools::RegisterMainThreadCallBack_TwoInt(
        [&](int a, int b) { got.push_back("t" + std::to_string(a + b)); }, 2, 3);
    GameTools::RegisterMainThreadCallBack(H_Action<>());  // empty: skipped
  });
  worker.join();
  Step(1);
  EXPECT_EQ(got, (std::vector<std::string>{"f0.500000", "ox", "t5"}));
}

TEST_F(MainThreadQueuesTest, ProducersWhileTheMainThreadDrainsLoseNothing) {
  constexpr int kThreads = 4, kPerThread = 2000;
  std::vector<std::vector<int>> received(kThreads);
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      // t is captured by value because the outer loop changes it while this thread is already
      // running.
      for (int i = 0; i < kPerThread; ++i)
        GameTools::RegisterMainThreadCallBack_TwoInt(
            [&](int who, int n) { received[size_t(who)].push_back(n); }, t, i);
      finished.fetch_add(1);
    });
  // Ticking while the workers register makes queueing and draining overlap. The frame cap bounds
  // the loop if a worker never finishes.
  for (int frame = 0; frame < 1000000 && finished.load() < kThreads; ++frame) Step(1);
  for (auto& w : workers) w.join();
  Step(1);  // everything queued before the join runs in this frame at the latest
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(received[size_t(t)].size(), size_t(kPerThread)) << t;
    // Order is checked per producer: entry i must be i, so 0 to 1999 arrive without a gap, repeat
    // or swap. How the four threads interleave is left open.
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(received[size_t(t)][size_t(i)], i);
  }
}

// Each queue's registration, handing `run` a value it ignores.
using QueueOnto = std::function<void(std::function<void()> run)>;
struct QueueCase {
  const char* name;
  QueueOnto queue;
};
const QueueCase kQueues[] = {
    {"plain", [](auto run) { GameTools::RegisterMainThreadCallBack(H_Action<>(run)); }},
    {"text",
     [](auto run) {
       GameTools::RegisterMainThreadCallBack_String([run](std::string) { run(); }, "t");
     }},
    {"float",
     [](auto run) { GameTools::RegisterMainThreadCallBack_Float([run](float) { run(); }, 1.0f); }},
    {"object",
     [](auto run) { GameTools::RegisterMainThreadCallBack_Object([run](std::any) { run(); }, 1); }},
    {"int", [](auto run) { GameTools::RegisterMainThreadCallBack_Int([run](int) { run(); }, 1); }},
    {"two ints",
     [](auto run) {
       GameTools::RegisterMainThreadCallBack_TwoInt([run](int, int) { run(); }, 1, 2);
     }},
};

// A callback that queues again onto its own queue (up to a bound, so a broken drain cannot hang
// the suite) runs once per tick, and the queues after it are still drained in that tick.
TEST_F(MainThreadQueuesTest, ACallbackQueuedFromItsOwnQueueRunsInTheNextTick) {
  for (const QueueCase& c : kQueues) {
    SCOPED_TRACE(c.name);
    int runs = 0, others = 0;
    std::function<void()> again = [&] {
      // Stops queueing itself at 50, so ticks of 1, 2 and 47 leave runs at 1, 3 and 50.
      if (++runs < 50) c.queue(again);
    };
    c.queue(again);
    // One callback goes onto each of the other five queues; the row is told apart by its address
    // in kQueues.
    for (const QueueCase& other : kQueues)
      if (&other != &c) other.queue([&] { ++others; });
    Step(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(others, 5);
    Step(2);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(others, 5);
    Step(47);
    EXPECT_EQ(runs, 50);
  }
}

TEST_F(MainThreadQueuesTest, QueuedCallbacksWaitForAToolboxThatTicks) {
  RestartWorld();  // no toolbox in this world yet
  int ran = 0;
  // Registering works without a toolbox: the callback stays queued for two frames and runs in the
  // first frame after Instance creates one.
  GameTools::RegisterMainThreadCallBack([&] { ++ran; });
  Step(2);
  EXPECT_EQ(ran, 0);
  GameTools::Instance();
  Step(1);
  EXPECT_EQ(ran, 1);
}

}  // namespace
