/*
 * Checks the engine's notions of time: scaled and unscaled frame time, fixed steps, timed waits in
 * routines, the stopwatch, the wall clock, and calendar arithmetic and parsing. The frame tests
 * move a virtual clock with Step and RunFor, which makes elapsed times predictable without real
 * waiting. The DateTime tests at the end work on plain values and need no running world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/time/stopwatch.h"
#include "engine/time/time.h"
#include "engine/time/wall_clock.h"
#include "support/engine_fixture.h"
#include "support/probe.h"

namespace engine {
namespace {

using testing_support::Note;
using testing_support::Probe;

// Records what Time reports inside Update and FixedUpdate.
class TimeReader : public Behaviour {
  ENGINE_OBJECT(TimeReader, Behaviour)
  void Update() override {
    delta.push_back(Time::deltaTime());
    unscaled.push_back(Time::unscaledDeltaTime());
  }
  // Reads the same deltaTime as Update does; inside a fixed step it must report the fixed step
  // length instead.
  void FixedUpdate() override { fixedDelta.push_back(Time::deltaTime()); }
  // One entry per call, so the sizes count how often each callback ran.
  std::vector<float> delta, unscaled, fixedDelta;
};

class FrameTimeTest : public testing_support::EngineTest {};

TEST_F(FrameTimeTest, DeltaTimeIsTheUnscaledDeltaTimesTheScale) {
  TimeReader* r = GameObject::New("R")->AddComponent<TimeReader>();
  Time::set_timeScale(0.25f);
  // Four frames of 0.04 s make 0.16 s unscaled, and at a quarter speed 0.01 s a frame and 0.04 s
  // in total.
  Step(4, 0.04);
  ASSERT_EQ(r->delta.size(), 4u);
  EXPECT_FLOAT_EQ(r->delta[3], 0.01f);
  EXPECT_FLOAT_EQ(r->unscaled[3], 0.04f);
  EXPECT_NEAR(Time::time(), 0.04, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 0.16, 1e-6);
  EXPECT_EQ(Time::frameCount(), 4);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.16, 1e-6);
  // Two steps fit the 0.04 scaled seconds; counting the 0.16 unscaled seconds would give about
  // four times as many.
  EXPECT_EQ(r->fixedDelta.size(), 2u) << "fixed steps follow scaled time";
  for (float d : r->fixedDelta) EXPECT_FLOAT_EQ(d, Time::fixedDeltaTime());
}

TEST_F(FrameTimeTest, ALongFrameIsClampedToTheMaximumDelta) {
  Step(1, 2.0);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
  // The cap applies to the scaled delta; the unscaled one still reports the whole 2 s.
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(FrameTimeTest, TimeScaleZeroFreezesScaledTimeOnly) {
  TimeReader* r = GameObject::New("R")->AddComponent<TimeReader>();
  Time::set_timeScale(0);
  RunFor(1);
  EXPECT_EQ(Time::time(), 0.0f);
  EXPECT_TRUE(r->fixedDelta.empty());
  // RunFor(1) thus advances in 60 frames, and a zero scale does not stop them.
  EXPECT_EQ(r->delta.size(), 60u) << "Update still runs";
  Time::set_timeScale(-3);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "negative scales are refused";
}

// The tag is taken by value because the string made at the call is gone by the time the routine
// resumes.
Routine Scaled(float seconds, std::string tag) {
  WaitForSeconds wait(seconds);
  co_await wait;
  Note(tag);
}
Routine Realtime(float seconds, std::string tag) {
  WaitForSecondsRealtime wait(seconds);
  co_await wait;
  Note(tag);
}

TEST_F(FrameTimeTest, ScaledWaitsSlowDownWithTheTimeScaleAndRealtimeWaitsDoNot) {
  Probe* host = GameObject::New("Host")->AddComponent<Probe>();
  Time::set_timeScale(0.1f);
  host->StartCoroutine(Scaled(1, "scaled"));
  host->StartCoroutine(Realtime(1, "realtime"));
  // Both waits are still open: 0.9 s have passed in real time and 0.09 s in scaled time.
  RunFor(0.9);
  EXPECT_TRUE(Noted("time").empty());
  RunFor(2.1);  // 3 s of frames, 0.3 scaled seconds
  EXPECT_EQ(Noted("realtime").size(), 1u);
  EXPECT_TRUE(Noted("scaled").empty());
  RunFor(7.1);  // 1.01 scaled seconds
  EXPECT_EQ(Noted("scaled").size(), 1u);
}

TEST_F(FrameTimeTest, StopwatchReadsTheEngineClock) {
  Stopwatch sw = Stopwatch::StartNew();
  EXPECT_EQ(sw.ElapsedMicros(), 0) << "no frame has run, no virtual time has passed";
  // The stopwatch moves with the frames that are run: 15 of 0.1 s are 1.5 s.
  Step(15, 0.1);
  EXPECT_NEAR(sw.ElapsedSeconds(), 1.5, 1e-9);
  EXPECT_EQ(sw.ElapsedMilliseconds(), 1500);
  sw.Stop();
  Step(10, 0.1);
  EXPECT_EQ(sw.ElapsedMilliseconds(), 1500) << "stopped";
  sw.Start();
  Step(5, 0.1);
  // 1500 ms from before the stop plus 5 frames of 100 ms; the ten frames in between do not count.
  EXPECT_EQ(sw.ElapsedMilliseconds(), 2000) << "resumes from where it stopped";
  // Restart drops the 2000 ms and keeps running, whereas Reset below also stops.
  sw.Restart();
  Step(1, 0.25);
  EXPECT_EQ(sw.ElapsedMilliseconds(), 250);
  sw.Reset();
  EXPECT_FALSE(sw.IsRunning());
  EXPECT_EQ(sw.ElapsedMicros(), 0);
  Time::set_timeScale(0.1f);
  sw.Start();
  Step(10, 0.1);
  EXPECT_EQ(sw.ElapsedMilliseconds(), 1000) << "the time scale does not slow it";
}

TEST_F(FrameTimeTest, WallClockStartsWhereSetAndAdvancesAcrossADayChange) {
  WallClock::SetStart(DateTime{2023, 12, 31, 23, 59, 30, 0});
  // Shifts Now but not UtcNow: two hours on from 23:59:30 is already the next year.
  WallClock::SetUtcOffsetMinutes(120);
  EXPECT_EQ(WallClock::UtcNow().ToString(), "2023-12-31 23:59:30");
  EXPECT_EQ(WallClock::Now().ToString(), "2024-01-01 01:59:30");
  RunFor(45);
  DateTime utc = WallClock::UtcNow();
  // 45 s after 23:59:30 is 15 s past midnight, so day, month and year all roll over.
  EXPECT_EQ(utc.ToString(), "2024-01-01 00:00:15");
  EXPECT_EQ(utc.DayOfYear(), 1);
  EXPECT_EQ(utc.DayOfWeek(), 1) << "a Monday";
  EXPECT_EQ(utc.Date(), (DateTime{2024, 1, 1, 0, 0, 0, 0}));
  EXPECT_GT(utc, (DateTime{2023, 12, 31, 23, 59, 59, 999}));
  Time::set_timeScale(0);
  RunFor(10);
  EXPECT_EQ(WallClock::UtcNow().ToString(), "2024-01-01 00:00:25") << "the wall clock is real time";
}

TEST(DateTimeTest, ArithmeticAcrossMonthsYearsAndLeapDays) {
  DateTime leap{2024, 2, 28, 12, 0, 0, 0};
  EXPECT_EQ(leap.AddDays(1).ToString(), "2024-02-29 12:00:00");
  EXPECT_EQ(leap.AddDays(2).ToString(), "2024-03-01 12:00:00");
  EXPECT_EQ((DateTime{2023, 2, 28, 0, 0, 0, 0}).AddDays(1).ToString(), "2023-03-01 00:00:00");
  // Two hours on from 23:00 cross 1 January 1970, where Unix time changes sign.
  EXPECT_EQ((DateTime{1969, 12, 31, 23, 0, 0, 0}).AddSeconds(7200).ToString(),
            "1970-01-01 01:00:00");
  // One millisecond before the epoch is 23:59:59.999, and the text leaves out the milliseconds.
  // Rounding towards zero would wrongly give 1970.
  EXPECT_EQ(DateTime::FromUnixMillis(-1).ToString(), "1969-12-31 23:59:59");
  // 31 + 29 + 1: the year 2000 has a 29 February because it divides by 400.
  EXPECT_EQ((DateTime{2000, 3, 1, 0, 0, 0, 0}).DayOfYear(), 61);
  // A Thursday; together with Monday as 1 this puts Sunday at 0.
  EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0, 0}).DayOfWeek(), 4);
}

TEST(DateTimeTest, TryParseAcceptsTheWrittenFormsAndRejectsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    const char* printed;  // when ok
  };
  // Either separator, a fraction, a trailing Z and a bare date, read as midnight, are accepted.
  // Impossible dates and times, a time without seconds and trailing text are not.
  const Case cases[] = {
      {"2024-03-05 07:08:09", true, "2024-03-05 07:08:09"},
      {"2024-03-05T07:08:09", true, "2024-03-05 07:08:09"},
      {"2024-03-05T07:08:09.250Z", true, "2024-03-05 07:08:09"},
      {"2024-03-05", true, "2024-03-05 00:00:00"},
      {"2024-02-29 00:00:00", true, "2024-02-29 00:00:00"},
      {"2023-02-29", false, nullptr},
      {"2024-04-31", false, nullptr},
      {"2024-13-01", false, nullptr},
      {"2024-01-01 24:00:00", false, nullptr},
      {"2024-01-01 10:61:00", false, nullptr},
      {"2024-01-01 10:00", false, nullptr},
      {"2024-01-01 garbage", false, nullptr},
      {"yesterday", false, nullptr},
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Filled with a recognisable year so that a failed parse can be shown to leave it alone.
    DateTime out{1999, 1, 1, 1, 1, 1, 0};
    ASSERT_EQ(DateTime::TryParse(c.text, out), c.ok);
    if (c.ok) EXPECT_EQ(out.ToString(), c.printed);
    else EXPECT_EQ(out.year, 1999) << "left untouched";
  }
  DateTime withMillis;
  ASSERT_TRUE(DateTime::TryParse("2024-03-05T07:08:09.25", withMillis));
  // The digits are a decimal fraction: ".25" is 250 ms, not 25.
  EXPECT_EQ(withMillis.millisecond, 250);
}

}  // namespace
}  // namespace engine
