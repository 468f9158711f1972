#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace framework::net {

// The current local time in 100-nanosecond ticks since the start of year 1.
uint64_t LocalTicks();

// The probe's cache-busting stamp: four-digit year, then two digits each of minute, day,
// hour on the 12-hour clock, minute and second (the servers expect the minute twice).
std::string ProbeStamp(const std::tm& localTime);
std::string ProbeStampNow();

// The value in hexadecimal digits.
std::string HexText(uint64_t value, bool upperCase);

}  // namespace framework::net
