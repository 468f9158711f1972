#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A calendar date and time (local or UTC), to the millisecond.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

  int64_t ToUnixMillis() const;  // treats the fields as UTC
  static DateTime FromUnixMillis(int64_t millis);
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(int days) const;
  DateTime Date() const;  // midnight of the same day
  int DayOfWeek() const;  // 0 = Sunday
  int DayOfYear() const;
  std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss"
  static bool TryParse(const std::string& text, DateTime& out);
  friend auto operator<=>(const DateTime& a, const DateTime& b) {
    return a.ToUnixMillis() <=> b.ToUnixMillis();
  }
  friend bool operator==(const DateTime& a, const DateTime& b) {
    return a.ToUnixMillis() == b.ToUnixMillis();
  }
};

// Wall-clock time that starts at a settable moment and advances with the engine clock, so day
// changes and spacing rules behave the same in headless runs as on a device.
class WallClock {
 public:
  // Default start: the machine's current UTC time, with a UTC offset of 0.
  static DateTime UtcNow();
  static DateTime Now();  // local: UTC plus the offset
  static void SetStart(const DateTime& utcStart);
  static void SetUtcOffsetMinutes(int minutes);
  static int UtcOffsetMinutes();
  static int64_t UnixMillisNow();
};

}  // namespace engine
