#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/math/color.h"

namespace engine {

// 8-bit RGBA, the packed form for pixels and html strings.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Implicit both ways. Float channels are clamped to 0..1 and rounded to the nearest step.
  Color32(Color c);
  constexpr operator Color() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  static Color32 Lerp(Color32 a, Color32 b, float t);
  static Color32 LerpUnclamped(Color32 a, Color32 b, float t);

  std::string ToString() const;

  friend constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }
  friend std::ostream& operator<<(std::ostream& os, const Color32& c);
};

}  // namespace engine
