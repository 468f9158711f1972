#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/net/download_task.h"
#include "framework/net/worker_threads.h"
#include "framework/tasks/game_tools.h"
#include "framework/tasks/main_thread_queues.h"
#include "support/engine_fixture.h"

namespace nettest {

// A world with the toolbox ticking. Frames are stepped until the main-thread callbacks have
// come; the frame bound is far beyond any machine's need and only stops a broken transfer
// from hanging the suite.
class NetTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameTools::Instance();
    Step(1);
  }
  void TearDown() override {
    // A worker still running would queue into a later test's frames.
    EXPECT_TRUE(framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30)));
    framework::MainThreadQueues::Shared().Clear();
    EngineTest::TearDown();
  }

  bool StepUntil(const std::function<bool()>& done, int maxFrames = 30000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Lets the last queued callbacks of finished workers arrive.
  void Settle() {
    framework::net::WorkerThreads::Shared().WaitIdle(std::chrono::seconds(30));
    Step(2);
  }
};

// What one download reported, in arrival order, and on which thread.
struct DownloadRecord {
  std::vector<std::pair<int, int>> progress;
  std::vector<std::string> failures;
  int finished = 0;
  std::vector<std::string> order;  // "progress", "failure", "finish"
  bool offMainThread = false;

  bool done() const { return finished > 0 || !failures.empty(); }
  long bytes() const {
    long sum = 0;
    for (const auto& p : progress) sum += p.second;
    return sum;
  }
  framework::net::DownloadCallbacks Callbacks() {
    auto mainThread = std::this_thread::get_id();
    auto note = [this, mainThread](const char* what) {
      if (std::this_thread::get_id() != mainThread) offMainThread = true;
      if (order.empty() || order.back() != what) order.push_back(what);
    };
    return {[this, note](int total, int piece) {
              note("progress");
              progress.emplace_back(total, piece);
            },
            [this, note](std::string url) {
              note("failure");
              failures.push_back(std::move(url));
            },
            [this, note] {
              note("finish");
              ++finished;
            }};
  }
};

}  // namespace nettest
