#include <gtest/gtest.h>

#include <atomic>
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
  std::thread::id ranOn;
  std::thread worker([&] {
    for (const char* t : {"a", "b", "c"})
      GameTools::RegisterMainThreadCallBack_String(
          [&](std::string s) {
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
    GameTools::RegisterMainThreadCallBack_Float([&](float f) { got.push_back("f" + std::to_string(f)); }, 0.5f);
    GameTools::RegisterMainThreadCallBack_Object(
        [&](std::any o) { got.push_back("o" + std::any_cast<std::string>(o)); }, std::string("x"));
    GameTools::RegisterMainThreadCallBack_TwoInt([&](int a, int b) { got.push_back("t" + std::to_string(a + b)); }, 2,
                                                 3);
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
      for (int i = 0; i < kPerThread; ++i)
        GameTools::RegisterMainThreadCallBack_TwoInt([&](int who, int n) { received[size_t(who)].push_back(n); }, t, i);
      finished.fetch_add(1);
    });
  for (int frame = 0; frame < 1000000 && finished.load() < kThreads; ++frame) Step(1);
  for (auto& w : workers) w.join();
  Step(1);  // everything queued before the join runs in this frame at the latest
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(received[size_t(t)].size(), size_t(kPerThread)) << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(received[size_t(t)][size_t(i)], i);
  }
}

TEST_F(MainThreadQueuesTest, QueuedCallbacksWaitForAToolboxThatTicks) {
  RestartWorld();  // no toolbox in this world yet
  int ran = 0;
  GameTools::RegisterMainThreadCallBack([&] { ++ran; });
  Step(2);
  EXPECT_EQ(ran, 0);
  GameTools::Instance();
  Step(1);
  EXPECT_EQ(ran, 1);
}

}  // namespace
