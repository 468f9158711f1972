/*
 * Checks that a log capture keeps the type, text and context of what is written while it exists.
 * The fixture's own capture, log, is there throughout each test, and single tests add a nested
 * capture or writer threads beside it.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class LogCaptureTest : public testing_support::EngineTest {};

TEST_F(LogCaptureTest, CaptureKeepsTypeTextAndContext) {
  GameObject* go = GameObject::New("Speaker");
  Log::Info("hello");
  Log::Warning("careful", go);
  Log::Error("broken");

  auto entries = log->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].type, LogType::Info);
  // The context object is kept as its instance id.
  EXPECT_EQ(entries[1].contextId, go->GetInstanceID());
  EXPECT_EQ(entries[2].message, "broken");
  EXPECT_EQ(log->Count(LogType::Error), 1);
  // Matches part of a message, and only among entries of the given type.
  EXPECT_TRUE(log->Contains(LogType::Warning, "care"));
  EXPECT_FALSE(log->Contains(LogType::Error, "care"));
  EXPECT_EQ(log->Messages(LogType::Info), std::vector<std::string>{"hello"});
  log->Clear();
  EXPECT_TRUE(log->Entries().empty());
}

TEST_F(LogCaptureTest, NestedCapturesEachSeeWhatWasWrittenWhileTheyLived) {
  Log::Info("before");
  {
    // Sees just the one message written in this block, without taking it from the outer capture,
    // which ends with all three.
    LogCapture inner;
    Log::Info("during");
    EXPECT_EQ(inner.Entries().size(), 1u);
  }
  Log::Info("after");
  EXPECT_EQ(log->Entries().size(), 3u);
}

TEST_F(LogCaptureTest, WritesFromOtherThreadsAreCaptured) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) Log::Warning("worker");
    });
  // The count is final only once all writers have finished. Four threads with 100 messages each
  // make 400, so a lost write would show.
  for (auto& t : threads) t.join();
  EXPECT_EQ(log->Count(LogType::Warning), 400);
}

}  // namespace
}  // namespace engine
