/*
 * Gives each of six axis locks its own bit, so that a set of them fits in one integer and can be
 * combined and tested with the operators below.
 */
#pragma once
#include <cstdint>

namespace engine {

// Axes a rigidbody may not move along or turn about (world axes).
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  // Sums of the single bits: 14 = 2 + 4 + 8, 112 = 16 + 32 + 64, 126 = 14 + 112.
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// One shared bit is enough: a combined `f` does not ask for all of its bits, and None as `f` gives
// false.
constexpr bool HasFlag(RigidbodyConstraints flags, RigidbodyConstraints f) {
  return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(f)) != 0;
}

}  // namespace engine
