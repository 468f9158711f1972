/*
 * Checks the gift table's static time functions: the text for a span of seconds, the test for a
 * new day of play, and the conversion between local times and UTC second stamps. They are called
 * without a loaded table or saves, but the last two depend on the wall clock's UTC offset, so the
 * tests set it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/wall_clock.h"
#include "gift_fixture.h"
#include "progression/collection/gift_setting.h"
#include "support/engine_fixture.h"

namespace gifts_test {
namespace {

class GiftTimeTest : public testing_support::EngineTest {};

// Whole days are dropped: 90061 is one day plus 3661 seconds and shows 01:01:01. A full day
// therefore shows zeros, while 0 and negative spans give no text at all.
TEST_F(GiftTimeTest, SpansShowHoursMinutesAndSecondsOfTheDayPart) {
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {-5, ""},
      {0, ""},
      {1, "00:00:01"},
      {59, "00:00:59"},
      {3600, "01:00:00"},
      {86399, "23:59:59"},
      {86400, "00:00:00"},
      {90061, "01:01:01"},
  };
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(GiftSetting::GetTimeFormat(seconds), text) << seconds;
}

struct NewDayCase {
  const char* what;
  DateTime last;  // local
  DateTime now;   // local
  bool newDay;
};

// Each date part is compared alone, so going from 10 May back to 20 April counts as a new day
// because 20 is above 10.
TEST_F(GiftTimeTest, ANewDayBeginsWhenYearMonthOrDayOfTheMonthIsHigher) {
  const std::vector<NewDayCase> cases = {
      {"later the same day", {2024, 3, 10, 8, 0, 0, 0}, {2024, 3, 10, 23, 59, 59, 0}, false},
      {"one minute after midnight", {2024, 3, 10, 23, 59, 0, 0}, {2024, 3, 11, 0, 1, 0, 0}, true},
      {"next month, earlier day", {2024, 3, 31, 12, 0, 0, 0}, {2024, 4, 1, 0, 0, 0, 0}, true},
      {"next year", {2024, 12, 31, 23, 0, 0, 0}, {2025, 1, 1, 0, 0, 0, 0}, true},
      {"clock back a day", {2024, 3, 10, 8, 0, 0, 0}, {2024, 3, 9, 8, 0, 0, 0}, false},
      {"clock back a month, later day", {2024, 5, 10, 8, 0, 0, 0}, {2024, 4, 20, 8, 0, 0, 0}, true},
      {"clock back a year, later month", {2025, 2, 10, 8, 0, 0, 0}, {2024, 6, 1, 8, 0, 0, 0}, true},
  };
  // The dates must be compared in local time: at -600 minutes, 23:59 on the 10th is already the
  // 11th in UTC, the same UTC date as 00:01 on the 11th.
  for (int offset : {0, 330, -600}) {
    engine::WallClock::SetUtcOffsetMinutes(offset);
    for (const NewDayCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", offset " + std::to_string(offset));
      EXPECT_EQ(GiftSetting::CanUp(GiftSetting::GetTimeStamp(c.last), c.now), c.newDay);
    }
    EXPECT_TRUE(GiftSetting::CanUp(0, DateTime{2024, 3, 10, 0, 0, 0, 0}));  // first start
  }
}

TEST_F(GiftTimeTest, StampsAreUtcSecondsOfLocalTimes) {
  // Two hours ahead of UTC, 01:30 local time falls on the previous UTC date.
  engine::WallClock::SetUtcOffsetMinutes(120);
  const DateTime local{2024, 3, 10, 1, 30, 0, 0};
  EXPECT_EQ(GiftSetting::GetTimeStamp(local), Utc(2024, 3, 9, 23, 30, 0));
  EXPECT_EQ(GiftSetting::ConvertIntDatetime(Utc(2024, 3, 9, 23, 30, 0)), local);
  EXPECT_EQ(GiftSetting::ConvertIntDatetime(0), (DateTime{1970, 1, 1, 2, 0, 0, 0}));
  // Rounded to the nearest second.
  EXPECT_EQ(GiftSetting::GetTimeStamp(DateTime{2024, 3, 10, 1, 30, 0, 499}),
            Utc(2024, 3, 9, 23, 30, 0));
  EXPECT_EQ(GiftSetting::GetTimeStamp(DateTime{2024, 3, 10, 1, 30, 0, 500}),
            Utc(2024, 3, 9, 23, 30, 1));
  // Seconds past any calendar date read as its last second rather than overflowing.
  EXPECT_EQ(GiftSetting::ConvertIntDatetime(INT64_MAX).year,
            10000);  // 9999-12-31 23:59:59 UTC + 2 h
  EXPECT_EQ(GiftSetting::ConvertIntDatetime(INT64_MIN).year, 1);
}

}  // namespace
}  // namespace gifts_test
