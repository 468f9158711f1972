#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "framework/net/worker_threads.h"
#include "framework/tasks/game_tools.h"
#include "support/engine_fixture.h"

namespace {
using framework::net::WorkerThreads;

class WorkerThreadsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameTools::Instance();
  }
  void TearDown() override {
    EXPECT_TRUE(WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30)));
    EngineTest::TearDown();
  }
};

// Tests start many worlds in one process: a job still running when its world ends is told to
// stop, and what it queues then reaches no later world.
TEST_F(WorkerThreadsTest, AJobOfAnEndedWorldIsStoppedAndDeliversNothingIntoTheNext) {
  std::promise<void> queued, worldEnded;
  std::shared_future<void> ended = worldEnded.get_future().share();
  std::atomic<bool> stoppedAtWorldEnd{false};
  std::vector<std::string> delivered;
  ASSERT_TRUE(WorkerThreads::Shared().Start([&, ended](const std::atomic<bool>& stopping) {
    GameTools::RegisterMainThreadCallBack_String([&](std::string s) { delivered.push_back(s); },
                                                 "before the end");
    queued.set_value();
    ended.wait();
    stoppedAtWorldEnd = stopping.load();
    GameTools::RegisterMainThreadCallBack([&] { delivered.push_back("after the end"); });
  }));
  queued.get_future().wait();
  Step(1);
  ASSERT_EQ(delivered, std::vector<std::string>{"before the end"});

  RestartWorld();
  GameTools::Instance();
  worldEnded.set_value();
  ASSERT_TRUE(WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30)));
  Step(2);
  EXPECT_TRUE(stoppedAtWorldEnd);
  EXPECT_EQ(delivered, std::vector<std::string>{"before the end"});  // nothing after it

  // A job of this world still delivers here.
  ASSERT_TRUE(WorkerThreads::Shared().Start([&](const std::atomic<bool>&) {
    GameTools::RegisterMainThreadCallBack([&] { delivered.push_back("this world"); });
  }));
  ASSERT_TRUE(WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30)));
  Step(1);
  EXPECT_EQ(delivered, (std::vector<std::string>{"before the end", "this world"}));
}

}  // namespace
