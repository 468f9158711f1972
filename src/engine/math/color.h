/*
 * A four-float colour value type with arithmetic, interpolation, colour-space conversion and
 * indexing. The operators build new values and the compound forms assign those results back, so
 * both kinds follow the same rules. Alpha is treated as an ordinary fourth channel by arithmetic
 * and interpolation, while brightness and the sRGB curve look at rgb only. Clamping happens just
 * where a function asks for it, such as Lerp on its factor or HSVToRGB with hdr off.
 */
#pragma once
#include <iosfwd>
#include <string>

#include "engine/math/vector4.h"

namespace engine {

// Linear RGBA floats. Arithmetic never clamps, so HDR values and intermediate sums survive.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // Transparent black, the same value as clear(), whereas the three-channel constructor below
  // defaults to opaque.
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // Implicit both ways, x/y/z/w = r/g/b/a.
  constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr operator Vector4() const { return {r, g, b, a}; }

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // The warm yellow people expect, not pure (1, 1, 0).
  static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  // Alpha is 0 here, unlike black(), so the two compare as different.
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Perceived brightness (Rec. 601 weights).
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  // Largest of r, g and b; alpha is ignored. It exceeds 1 for HDR colours and serves as the value
  // in RGBToHSV.
  constexpr float maxColorComponent() const {
    float m = r > g ? r : g;
    return m > b ? m : b;
  }
  // sRGB curve applied to rgb; alpha is left alone.
  Color linear() const;
  // Inverse of linear(): encodes linear rgb with the sRGB curve and keeps alpha.
  Color gamma() const;

  // Clamps t to 0..1 first, so the result stays between a and b.
  static Color Lerp(Color a, Color b, float t);
  // A t outside 0..1 extrapolates: from 0.2 to 0.6, t = 2 gives 1.0. Alpha is interpolated with
  // the rest.
  static constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }

  // Hue, saturation and value all in 0..1.
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
  // Alpha 1. With hdr false the result is clamped to 0..1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  // Throws std::out_of_range outside 0..3.
  float& operator[](int index);
  float operator[](int index) const;
  std::string ToString() const;

  constexpr Color& operator+=(Color o) { return *this = *this + o; }
  constexpr Color& operator-=(Color o) { return *this = *this - o; }
  constexpr Color& operator*=(Color o) { return *this = *this * o; }
  constexpr Color& operator*=(float f) { return *this = *this * f; }
  constexpr Color& operator/=(float f) { return *this = *this / f; }

  friend constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  // Channel by channel, alpha included, so tinting with a half-transparent colour also halves the
  // alpha.
  friend constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  // Scales alpha as well; to dim a colour but keep its opacity, restore a afterwards.
  friend constexpr Color operator*(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
  friend constexpr Color operator*(float f, Color c) { return c * f; }
  friend constexpr Color operator/(Color c, float f) { return {c.r / f, c.g / f, c.b / f, c.a / f}; }
  // Approximate, as for Vector4.
  friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
  friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }
  friend std::ostream& operator<<(std::ostream& os, const Color& c);
};

}  // namespace engine
