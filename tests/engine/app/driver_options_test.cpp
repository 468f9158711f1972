/*
 * Checks the command line parser against tables of good and bad arguments, then runs the headless
 * driver with options filled in by hand. The driver is configured first, which can fail with a
 * message, and Run then calls the boot callback, steps the world and returns the exit code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/app/application.h"
#include "engine/backend/driver_options.h"
#include "engine/backend/headless_driver.h"
#include "engine/time/wall_clock.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// The vector is taken by value because a program name is put in front, as in a real argv:
// {"--frames", "120"} reaches the parser as three arguments. No null pointer follows the last one,
// so the parser has to go by the count.
bool Parse(std::vector<const char*> args, DriverOptions& out, std::string& error) {
  args.insert(args.begin(), "game");
  return ParseDriverArgs(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(DriverArgsTest, GoodCommandLines) {
  struct Case {
    std::vector<const char*> args;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*check)(const DriverOptions&);
  };
  // The row without arguments pins the defaults, where frames is -1, so an explicit 0 can be told
  // from an option that was not given. A step of 1 is accepted here, while 2 is refused in the
  // table of bad lines.
  const Case cases[] = {
      {{}, [](const DriverOptions& o) { EXPECT_EQ(o.frames, -1); EXPECT_DOUBLE_EQ(o.step, 1.0 / 60.0); }},
      {{"--frames", "120"}, [](const DriverOptions& o) { EXPECT_EQ(o.frames, 120); }},
      {{"--frames", "0"}, [](const DriverOptions& o) { EXPECT_EQ(o.frames, 0); }},
      {{"--seconds", "2.5", "--step", "0.02"},
       [](const DriverOptions& o) { EXPECT_DOUBLE_EQ(o.seconds, 2.5); EXPECT_DOUBLE_EQ(o.step, 0.02); }},
      {{"--step", "1"}, [](const DriverOptions& o) { EXPECT_DOUBLE_EQ(o.step, 1.0); }},
      {{"--data-dir", "/tmp/d", "--assets", "/a"},
       [](const DriverOptions& o) { EXPECT_EQ(o.dataDir, "/tmp/d"); EXPECT_EQ(o.assetsDir, "/a"); }},
      {{"--seed", "-7", "--utc-offset", "-300"},
       [](const DriverOptions& o) { EXPECT_EQ(o.seed, -7); EXPECT_EQ(o.utcOffsetMinutes, -300); }},
      {{"--wall-clock", "2024-01-01 10:00:00"},
       [](const DriverOptions& o) { EXPECT_EQ(o.wallClockStart, "2024-01-01 10:00:00"); }},
      {{"--transcript", "t.txt", "--input", "in.json", "--scene", "Menu"},
       [](const DriverOptions& o) { EXPECT_EQ(o.transcriptPath, "t.txt"); EXPECT_EQ(o.inputScript, "in.json"); EXPECT_EQ(o.scene, "Menu"); }},
      {{"--window", "-h"}, [](const DriverOptions& o) { EXPECT_TRUE(o.window); EXPECT_TRUE(o.help); }},
      // A flag without a value, also as the last argument.
      {{"--auto-play"}, [](const DriverOptions& o) { EXPECT_TRUE(o.autoPlay); EXPECT_FALSE(o.window); }},
      {{"--auto-play", "--frames", "5"},
       [](const DriverOptions& o) { EXPECT_TRUE(o.autoPlay); EXPECT_EQ(o.frames, 5); }},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const char* a : c.args) joined += std::string(a) + " ";
    SCOPED_TRACE(joined);
    DriverOptions o;
    // Starts out filled so that the check after the parse proves that success clears an old
    // message.
    std::string error = "stale";
    ASSERT_TRUE(Parse(c.args, o, error)) << error;
    EXPECT_EQ(error, "");
    c.check(o);
  }
}

TEST(DriverArgsTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  };
  // The number rows cover text, trailing characters, values out of range and values that are not
  // finite. NaN needs a row of its own because each ordered comparison with it is false, so a test
  // such as "less than zero" would let it pass. 1e999 is too large for a double.
  const Case cases[] = {
      {{"--frames"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-1"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--frames", "99999999999"}, "--frames"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "1e999"}, "--seconds"},
      {{"--seconds", ""}, "--seconds"},
      {{"--step", "0"}, "--step"},
      {{"--step", "2"}, "--step"},
      {{"--step", "nan"}, "--step"},
      {{"--seed", "1.5"}, "--seed"},
      {{"--utc-offset", "100000"}, "--utc-offset"},
      {{"--data-dir"}, "--data-dir"},
      {{"stray"}, "stray"},
      {{"--lonely"}, "--lonely"},
      // A misspelt option with a value is refused, not ignored.
      {{"--autoplay", "on"}, "unknown option --autoplay"},
      {{"-x"}, "unknown option -x"},
      // An empty value would quietly mean the default.
      {{"--scene", ""}, "--scene needs a value"},
      {{"--assets", ""}, "--assets needs a value"},
      {{"--transcript", "", "--frames", "1"}, "--transcript needs a value"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const char* a : c.args) joined += std::string(a) + " ";
    SCOPED_TRACE(joined);
    DriverOptions o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error));
    // The message has to name the option or word at fault; a bare failure is not enough.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

class HeadlessDriverTest : public testing_support::EngineTest {};

TEST_F(HeadlessDriverTest, RunsTheRequestedFramesOnTheVirtualClock) {
  DriverOptions o;
  o.seconds = 1.0;
  o.step = 0.1;
  o.dataDir = (dataDir / "run").string();
  o.wallClockStart = "2024-05-01T08:00:00";
  HeadlessDriver driver(*world, o);
  std::string error;
  ASSERT_TRUE(driver.Configure(error)) << error;
  bool booted = false;
  EXPECT_EQ(driver.Run([&] { booted = true; }), 0);
  EXPECT_TRUE(booted);
  // One second in steps of 0.1 makes 10 frames. Ten additions of 0.1 in doubles end just below
  // 1.0, so a loop that waited for the sum to reach 1.0 would run an eleventh frame, and the time
  // below is compared with a tolerance.
  EXPECT_EQ(driver.framesRun(), 10);
  EXPECT_NEAR(world->time().unscaledTime, 1.0, 1e-9);
  // The wall clock follows the virtual time: it starts at 08:00:00 and is one second further after
  // the ten frames, however long the test really took.
  EXPECT_EQ(WallClock::UtcNow().ToString(), "2024-05-01 08:00:01");
  EXPECT_TRUE(std::filesystem::is_directory(o.dataDir));
}

TEST_F(HeadlessDriverTest, StopsWhenTheGameQuitsAndRejectsABadWallClock) {
  DriverOptions o;
  o.frames = 1000;
  HeadlessDriver driver(*world, o);
  std::string error;
  ASSERT_TRUE(driver.Configure(error));
  // The quit is requested in the boot callback, before the first frame, so none of the 1000 frames
  // runs and the requested code 4 comes back from Run.
  EXPECT_EQ(driver.Run([] { Application::Quit(4); }), 4);
  EXPECT_EQ(driver.framesRun(), 0);

  DriverOptions bad;
  bad.wallClockStart = "soon";
  HeadlessDriver other(*world, bad);
  // The text is only parsed in Configure, so constructing a driver with a bad start time does not
  // fail by itself.
  EXPECT_FALSE(other.Configure(error));
  EXPECT_NE(error.find("soon"), std::string::npos);
}

}  // namespace
}  // namespace engine
