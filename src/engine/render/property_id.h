#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The id of a shader property name: a stable 32-bit hash (FNV-1a), the same in every world
// and every run, so ids may be computed once and kept in constants.
constexpr int PropertyNameId(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
