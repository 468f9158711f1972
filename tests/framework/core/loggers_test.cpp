/*
 * Exercises two logging front ends and reads what reaches the engine log. GameLog filters by a
 * threshold before it formats and lets format errors escape, while DbgManager prints at each level
 * tried here and swallows them. The threshold belongs to the world, so a restart resets it.
 */
#include <gtest/gtest.h>

#include "framework/core/dbg_manager.h"
#include "framework/core/game_log.h"
#include "support/engine_fixture.h"

namespace {
using ZelkGameLibs::EDebugLevel;
using ZelkGameLibs::GameLog;

class LoggersTest : public testing_support::EngineTest {};

TEST_F(LoggersTest, GameLogPrintsWhileTheThresholdIsNotAboveTheLevel) {
  struct Case {
    int threshold;
    bool debug, info, warn, error;
  };
  // Thresholds 0 and 1 let all four levels through, each step from 2 to 4 silences one more, and 5
  // silences Error too.
  const Case cases[] = {{0, true, true, true, true},   {1, true, true, true, true},
                        {2, false, true, true, true},  {3, false, false, true, true},
                        {4, false, false, false, true}, {5, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    log->Clear();
    GameLog::set_DebugLevel(static_cast<EDebugLevel>(c.threshold));
    GameLog::Debug("d");
    GameLog::Info("i{0}", 7);
    GameLog::Warn("w");
    GameLog::Error("e");
    GameLog::Exception(std::runtime_error("x"));
    EXPECT_EQ(log->Contains(engine::LogType::Info, "[DEBUG]--d"), c.debug);
    EXPECT_EQ(log->Contains(engine::LogType::Info, "[INFO]--i7"), c.info);
    EXPECT_EQ(log->Contains(engine::LogType::Warning, "[WARN]--w"), c.warn);
    EXPECT_EQ(log->Contains(engine::LogType::Error, "[ERROR]--e"), c.error);
    // The total is the sum of four flags, so the Exception call above must add no entry at any
    // threshold, 0 included.
    EXPECT_EQ(log->Entries().size(), size_t(c.debug + c.info + c.warn + c.error));
  }
}

TEST_F(LoggersTest, GameLogStartsAtZeroInEveryWorld) {
  GameLog::set_DebugLevel(EDebugLevel::Error);
  RestartWorld();
  EXPECT_EQ(static_cast<int>(GameLog::DebugLevel()), 0);
}

TEST_F(LoggersTest, GameLogFormatsOnlyWhatPrintsAndLetsFormatErrorsThrough) {
  GameLog::set_DebugLevel(EDebugLevel::Error);
  // Index 5 has no argument, so formatting would throw. The filter has to run before the formatter
  // for this call to pass.
  EXPECT_NO_THROW(GameLog::Debug("{5}", 1));  // not formatted: below the threshold
  EXPECT_THROW(GameLog::Error("{5}", 1), framework::FormatError);
}

TEST_F(LoggersTest, DbgManagerPrintsEveryLevelAndSwallowsFormatErrors) {
  DbgManager::Log("");
  DbgManager::LogFormat("{0} of {1}", 2, "3");
  DbgManager::LogWarning(1.5f);
  DbgManager::LE(true);
  DbgManager::LogLevelFormat(DbgManager::LogLevel::Exception, "ex");
  EXPECT_NO_THROW(DbgManager::LogFormat("{1}", 1));
  EXPECT_NO_THROW(DbgManager::LEF("{oops", 1));
  auto info = log->Messages(engine::LogType::Info);
  // The Exception level lands in the Info list. The two malformed calls leave no entry of these
  // three types, and an empty message is still logged.
  EXPECT_EQ(info, (std::vector<std::string>{"", "2 of 3", "ex"}));
  EXPECT_EQ(log->Messages(engine::LogType::Warning), std::vector<std::string>{"1.5"});
  EXPECT_EQ(log->Messages(engine::LogType::Error), std::vector<std::string>{"True"});
}

}  // namespace
