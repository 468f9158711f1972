/*
 * A small bit set for contact sides with the operators to combine and test it, so one value can
 * hold several touches: Sides | Below is 5.
 */
#pragma once
#include <cstdint>

namespace engine {

// Where a character controller touched something during its last Move.
enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// True when at least one bit is shared, so a combined f asks for either side; None as f gives
// false.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags f) {
  return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(f)) != 0;
}

}  // namespace engine
