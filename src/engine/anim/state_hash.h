#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The id of an animator state, parameter or tag name: CRC-32 of its text as an int, stable
// across worlds and runs.
constexpr int StateNameHash(std::string_view name) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : name) {
    crc ^= static_cast<uint8_t>(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return static_cast<int>(~crc);
}

}  // namespace engine
