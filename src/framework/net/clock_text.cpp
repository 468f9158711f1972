/*
 * Formats clock readings and numbers as the tick counts and texts declared in the header.
 */
#include "framework/net/clock_text.h"

#include <chrono>
#include <cstdio>

namespace framework::net {
namespace {
// 719162 days of 864000000000 ticks each, from the start of year 1 to the start of 1970.
constexpr uint64_t kTicksAtUnixEpoch = 621355968000000000ull;
constexpr int64_t kTicksPerSecond = 10000000;

std::tm LocalTimeOf(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}
}  // namespace

uint64_t LocalTicks() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  auto now = std::chrono::system_clock::now();
  int64_t utcTicks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count();
  std::tm local = LocalTimeOf(std::chrono::system_clock::to_time_t(now));
  // tm_gmtoff is in seconds east of UTC, daylight saving included: two hours ahead gives 7200 *
  // 10000000 ticks.
  int64_t offset = static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
  return kTicksAtUnixEpoch + static_cast<uint64_t>(utcTicks + offset);
}

std::string ProbeStamp(const std::tm& t) {
  // Hours 0 and 12 both give 12, and 15 gives 3, the same as 3 in the morning.
  int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_min,
                t.tm_mday, hour12, t.tm_min, t.tm_sec);
  return text;
}

std::string ProbeStampNow() { return ProbeStamp(LocalTimeOf(std::time(nullptr))); }

std::string HexText(uint64_t value, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  // The body runs once even for zero, which gives "0". Digits come lowest first and go in at the
  // front, without padding.
  do {
    out.insert(out.begin(), digits[value & 15]);
    value >>= 4;
  } while (value != 0);
  return out;
}

}  // namespace framework::net
