/*
 * Converts float colours to bytes, blends byte colours and prints them. Both the conversion and
 * the blend round to the nearest step and limit the result to 0..255 before narrowing, because a
 * plain cast would wrap or be undefined.
 */
#include "engine/math/color32.h"

#include <cstdio>
#include <ostream>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Halves go to the even byte: 0.5 becomes 127.5, then 128. NaN passes through the clamp and ends
// as 0 in RoundToInt.
uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

// Saturates instead of wrapping when t leaves 0..1.
uint8_t LerpByte(uint8_t a, uint8_t b, float t) {
  // The bytes promote to int, so b - a may be negative. From 100 to 200 with t = 2 this is 300,
  // stored as 255.
  float v = Mathf::Round(a + (b - a) * t);
  return static_cast<uint8_t>(Mathf::Clamp(v, 0.0f, 255.0f));
}

}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color32 Color32::LerpUnclamped(Color32 a, Color32 b, float t) {
  return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t),
          LerpByte(a.a, b.a, t)};
}

std::string Color32::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "RGBA(%u, %u, %u, %u)", unsigned(r), unsigned(g), unsigned(b),
                unsigned(a));
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Color32& c) { return os << c.ToString(); }

}  // namespace engine
