/*
 * Converts between UTC seconds and the local calendar, and formats time spans. ConvertIntDatetime
 * adds the wall clock's current offset and GetTimeStamp takes it off, so they undo each other for
 * whole seconds in range while the offset stays the same.
 */
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "progression/collection/gift_setting.h"

namespace {
// 0001-01-01 00:00:00 and 9999-12-31 23:59:59 UTC.
constexpr int64_t kFirstSecond = -62135596800;
constexpr int64_t kLastSecond = 253402300799;

int64_t OffsetMillis() {
  return static_cast<int64_t>(engine::WallClock::UtcOffsetMinutes()) * 60000;
}

// Plain division cuts toward zero: -1500 / 1000 is -1, but -2 here, so times before 1970 round the
// same way as later ones.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

bool GiftSetting::IsDateSeconds(int64_t seconds) {
  return seconds >= kFirstSecond && seconds <= kLastSecond;
}

bool GiftSetting::CanUp(int64_t lastEnterTime, const engine::DateTime& now) {
  const engine::DateTime last = ConvertIntDatetime(lastEnterTime);
  if (last.year < now.year) return true;
  if (last.month < now.month) return true;
  return last.day < now.day;
}

engine::DateTime GiftSetting::ConvertIntDatetime(int64_t seconds) {
  const int64_t clamped = std::clamp(seconds, kFirstSecond, kLastSecond);
  return engine::DateTime::FromUnixMillis(clamped * 1000 + OffsetMillis());
}

int64_t GiftSetting::GetTimeStamp(const engine::DateTime& local) {
  // Adding half a second first rounds to the nearest: 1499 ms gives 1, 1500 ms gives 2.
  return FloorDiv(local.ToUnixMillis() - OffsetMillis() + 500, 1000);
}

std::string GiftSetting::GetTimeFormat(int64_t seconds) {
  if (seconds <= 0) return "";
  char text[16];
  // 90061 seconds is a day, an hour, a minute and a second, and prints "01:01:01".
  std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, seconds / 3600 % 24,
                seconds / 60 % 60, seconds % 60);
  return text;
}
