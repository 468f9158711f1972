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
  return !IsLengthJump(key) && (key.find("CallJump") != std::string_view::npos ||
                                key.find("Jump") != std::string_view::npos);
}

std::vector<std::string_view> BoomEventKey::Parts(std::string_view key) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t cut = key.find('_', start);
    if (cut == std::string_view::npos) {
      parts.push_back(key.substr(start));
      return parts;
    }
    parts.push_back(key.substr(start, cut - start));
    start = cut + 1;
  }
}

int BoomEventKey::IntPart(std::string_view key, size_t index, int fallback) {
  std::vector<std::string_view> parts = Parts(key);
  if (index >= parts.size()) return fallback;
  int32_t value = 0;
  std::string error;
  return Corvel::csv::ParseInvariant(parts[index], value, error) ? value : fallback;
}

float BoomEventKey::FloatPart(std::string_view key, size_t index, float fallback) {
  std::vector<std::string_view> parts = Parts(key);
  if (index >= parts.size()) return fallback;
  float value = 0;
  std::string error;
  return Corvel::csv::ParseInvariant(parts[index], value, error) ? value : fallback;
}
