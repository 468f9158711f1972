/*
 * Sorts boom-event keys by the marks they contain and cuts typed parts out of them. Parts are
 * views into the caller's text, so they are valid only while that text lives.
 */
#include "run/core/boom_event_key.h"

#include <cstdint>
#include <string>

#include "framework/data/invariant_number.h"

bool BoomEventKey::IsCallAway(std::string_view key) {
  return !key.empty() && (key.front() == '!' || key.front() == '-');
}

bool BoomEventKey::IsLengthJump(std::string_view key) {
  return key.find("CallLengthJump") != std::string_view::npos ||
         key.find("LJump") != std::string_view::npos;
}

bool BoomEventKey::IsForceJump(std::string_view key) {
  // The length-jump test has to come first: "CallLengthJump" and "LJump" both contain "Jump" and
  // would otherwise count as force jumps too.
  return !IsLengthJump(key) && (key.find("CallJump") != std::string_view::npos ||
                                key.find("Jump") != std::string_view::npos);
}

std::optional<std::string_view> BoomEventKey::PartAt(std::string_view key, size_t index) {
  size_t start = 0;
  for (size_t i = 0; i < index; ++i) {
    const size_t cut = key.find('_', start);
    if (cut == std::string_view::npos) return std::nullopt;
    start = cut + 1;
  }
  // For "a_b_c" and index 1, start is 2 and the next "_" is at 3, giving "b". In the last part
  // find returns npos, and substr clips the oversized length to the end.
  return key.substr(start, key.find('_', start) - start);
}

int BoomEventKey::IntPart(std::string_view key, size_t index, int fallback) {
  const std::optional<std::string_view> part = PartAt(key, index);
  int32_t value = 0;
  std::string error;
  return part && Corvel::csv::ParseInvariant(*part, value, error) ? value : fallback;
}

float BoomEventKey::FloatPart(std::string_view key, size_t index, float fallback) {
  const std::optional<std::string_view> part = PartAt(key, index);
  float value = 0;
  std::string error;
  return part && Corvel::csv::ParseInvariant(*part, value, error) ? value : fallback;
}
