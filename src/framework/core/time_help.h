#pragma once
#include <cstdint>
#include <string>

#include "engine/time/wall_clock.h"

// Time-stamp conversions against the local epoch: 1970-01-01 00:00 UTC in local time.
class TimeHelp {
 public:
  static int64_t ConvertDateTimeToInt(const engine::DateTime& time);
  static std::string GetTimeStamp(const engine::DateTime& time, int length);
  // `timeStamp` counts milliseconds; a text that is not a number gives the local epoch.
  static engine::DateTime ConvertStringToDateTime(const std::string& timeStamp);
  static engine::DateTime GetDateTimeFrom1970Ticks(int64_t curSeconds);
  static bool IsTime(int64_t time, double interval);
  static bool IsTime(const std::string& time);

 private:
  static engine::DateTime LocalEpoch();
};
