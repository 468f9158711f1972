/*
 * Converts between calendar fields and milliseconds since 1970, and derives the current date from
 * the engine clock. DateTime arithmetic goes to milliseconds and back, so carries over days,
 * months and years come out of the day-count helpers. WallClock keeps its start and offset in the
 * current TimeState: SetStart pairs a UTC moment with a clock reading, and UnixMillisNow adds the
 * clock time passed since.
 */
#include "engine/time/wall_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/time/time_state.h"

namespace engine {
namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first: -1 gives -400 / 400 = era
  // -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives 0, 1 January gives 1532 / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01 the sum is 4 * 146097 + 135080 = 719468,
  // so the result is 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, using the same March-based years and eras.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing, so the last day of an era, 146096, gives year 399 and
  // not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// Rounds down for negative values too: -1 ms falls on day -1, which leaves FromUnixMillis a
// remainder of 86399999, or 23:59:59.999 on 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t DateTime::ToUnixMillis() const {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Time fields are not range-checked but carry over: hour 24 equals midnight of the next day.
  return ((days * 24 + hour) * 60 + minute) * 60000 + second * 1000LL + millisecond;
}

DateTime DateTime::FromUnixMillis(int64_t ms) {
  DateTime t;
  int64_t days = FloorDiv(ms, 86400000);
  int64_t rest = ms - days * 86400000;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  return t;
}

DateTime DateTime::AddSeconds(double s) const {
  return FromUnixMillis(ToUnixMillis() + static_cast<int64_t>(std::llround(s * 1000.0)));
}
DateTime DateTime::AddDays(int days) const {
  // The LL factor makes the product 64-bit; in 32 bits it would overflow from 25 days on.
  return FromUnixMillis(ToUnixMillis() + days * 86400000LL);
}
DateTime DateTime::Date() const { return DateTime{year, month, day, 0, 0, 0, 0}; }
int DateTime::DayOfWeek() const {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The remainder can be as low as -6, so 11 is added before the second one: day 0 gives 4,
  // Thursday, and day -1 gives 3.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}
int DateTime::DayOfYear() const {
  return static_cast<int>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                          DaysFromCivil(year, 1, 1)) + 1;
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

bool DateTime::TryParse(const std::string& text, DateTime& out) {
  // "yyyy-MM-dd", optionally followed by " HH:mm:ss" or "THH:mm:ss[.fff][Z]"; nothing else.
  DateTime t;
  const char* s = text.c_str();
  int used = 0;
  // %n stores the characters read but does not count towards the result, so 3 means all the
  // numbers were found.
  if (std::sscanf(s, "%d-%d-%d%n", &t.year, &t.month, &t.day, &used) != 3) return false;
  s += used;
  if (*s == ' ' || *s == 'T') {
    used = 0;
    if (std::sscanf(s + 1, "%d:%d:%d%n", &t.hour, &t.minute, &t.second, &used) != 3) return false;
    s += 1 + used;
    if (*s == '.') {
      int digits = 0, ms = 0;
      for (++s; *s >= '0' && *s <= '9'; ++s, ++digits)
        if (digits < 3) ms = ms * 10 + (*s - '0');
      if (digits == 0) return false;
      // Scales a short fraction to milliseconds: ".5" becomes 500, while ".1239" has already been
      // cut to 123.
      for (int d = digits; d < 3; ++d) ms *= 10;
      t.millisecond = ms;
    }
    if (*s == 'Z') ++s;
  }
  while (*s == ' ') ++s;
  if (*s != '\0') return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return false;
  bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  int monthDays = kDays[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
  if (t.day < 1 || t.day > monthDays || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59)
    return false;
  // Written only after all checks pass, so a failed parse leaves the caller's value as it was.
  out = t;
  return true;
}

int64_t WallClock::UnixMillisNow() {
  TimeState* s = TimeState::Current();
  if (!s || !s->clock) {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  return s->wallStartUnixMillis + (s->clock->NowMicros() - s->wallStartClockMicros) / 1000;
}

DateTime WallClock::UtcNow() { return DateTime::FromUnixMillis(UnixMillisNow()); }

DateTime WallClock::Now() {
  TimeState* s = TimeState::Current();
  int offset = s ? s->utcOffsetMinutes : 0;
  // The offset is part of the fields returned, so ToUnixMillis on this result is off from UTC by
  // the same amount.
  return DateTime::FromUnixMillis(UnixMillisNow() + offset * 60000LL);
}

void WallClock::SetStart(const DateTime& utcStart) {
  TimeState* s = TimeState::Current();
  if (!s) return;
  s->wallStartUnixMillis = utcStart.ToUnixMillis();
  s->wallStartClockMicros = s->clock ? s->clock->NowMicros() : 0;
}

void WallClock::SetUtcOffsetMinutes(int minutes) {
  if (TimeState* s = TimeState::Current()) s->utcOffsetMinutes = minutes;
}

int WallClock::UtcOffsetMinutes() {
  TimeState* s = TimeState::Current();
  return s ? s->utcOffsetMinutes : 0;
}

}  // namespace engine
