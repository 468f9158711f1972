/*
 * Converts between date values and counts from LocalEpoch, the Unix epoch moved by the UTC offset.
 * The conversions to a number subtract that epoch and those to a date add it, so both directions
 * must keep using the same one.
 */
#include "framework/core/time_help.h"

#include <charconv>

#include "engine/core/log.h"

engine::DateTime TimeHelp::LocalEpoch() {
  // An offset of 120 minutes gives 7200000 ms, which is 1970-01-01 02:00.
  return engine::DateTime::FromUnixMillis(int64_t{engine::WallClock::UtcOffsetMinutes()} * 60000);
}

int64_t TimeHelp::ConvertDateTimeToInt(const engine::DateTime& time) {
  int64_t ms = time.ToUnixMillis() - LocalEpoch().ToUnixMillis();
  return static_cast<int64_t>(static_cast<int32_t>(ms / 1000));
}

std::string TimeHelp::GetTimeStamp(const engine::DateTime& time, int length) {
  std::string text = std::to_string(ConvertDateTimeToInt(time));
  // Cuts from the right, never pads: "1700000000" with length 8 gives "17000000". A negative
  // length keeps the whole text.
  if (length >= 0 && static_cast<int>(text.size()) >= length) text.resize(static_cast<size_t>(length));
  return text;
}

engine::DateTime TimeHelp::ConvertStringToDateTime(const std::string& timeStamp) {
  // The text + "0000" read as 100-ns ticks is the text read as milliseconds.
  int64_t millis = 0;
  auto [end, ec] = std::from_chars(timeStamp.data(), timeStamp.data() + timeStamp.size(), millis);
  // The number must fill the whole text, so "12a" is refused although its first two characters
  // parse.
  if (ec != std::errc() || end != timeStamp.data() + timeStamp.size()) {
    engine::Log::Error("TimeHelp.ConvertStringToDateTime: not a time stamp: " + timeStamp);
    millis = 0;
  }
  return engine::DateTime::FromUnixMillis(LocalEpoch().ToUnixMillis() + millis);
}

engine::DateTime TimeHelp::GetDateTimeFrom1970Ticks(int64_t curSeconds) {
  return engine::DateTime::FromUnixMillis(LocalEpoch().ToUnixMillis() + curSeconds * 1000);
}

bool TimeHelp::IsTime(int64_t time, double interval) {
  int64_t t = GetDateTimeFrom1970Ticks(time).ToUnixMillis();
  int64_t now = engine::WallClock::Now().ToUnixMillis();
  // The interval is in minutes: 1.5 becomes 90000 ms on either side of now. Both bounds are
  // exclusive, so an interval of 0 matches nothing.
  auto span = static_cast<int64_t>(interval * 60000.0);
  return t > now - span && t < now + span;
}

// Eight digits of a ten-digit stamp leave out the last two, so a text matches for a span of 100
// seconds.
bool TimeHelp::IsTime(const std::string& time) { return GetTimeStamp(engine::WallClock::Now(), 8) == time; }
