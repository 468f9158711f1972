/*
 * Defines the four-float vector, with inline constexpr arithmetic and a few heavier operations
 * declared for the source file. It treats w as an ordinary component and performs no perspective
 * divide. Narrower vectors widen to it implicitly with zeros, and the bodies at the end let it
 * narrow back by dropping components. Because those conversions are implicit in both directions, a
 * round trip through a narrower type silently loses data.
 */
#pragma once
#include <iosfwd>
#include <limits>
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Vector4 {
  // Below this difference two vectors compare equal; also the normalisation cut-off.
  static constexpr float kEpsilon = 1e-5f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w stays 0 here, not 1, so a homogeneous point needs the four-argument form.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
  // Implicit, missing components are 0.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  // Both z and w stay 0.
  constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Vector4 positiveInfinity() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, inf, inf};
  }
  static constexpr Vector4 negativeInfinity() { return -positiveInfinity(); }

  // Throws std::out_of_range outside 0..3.
  float& operator[](int index);
  // Returns a copy, so assigning through a const vector does not compile.
  float operator[](int index) const;
  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  float magnitude() const;
  // Includes w, so a widened Vector3 keeps its length only while w is 0.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  // Divides by the four-component length, or returns zero when that is kEpsilon or less.
  Vector4 normalized() const;
  void Normalize() { *this = normalized(); }
  // s is a copy, so passing the vector itself still uses the original factors.
  constexpr void Scale(Vector4 s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
    w *= s.w;
  }
  std::string ToString() const;

  static constexpr float Dot(Vector4 a, Vector4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t);
  // Extrapolates for t outside 0..1; w is blended linearly like the rest.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  // The result is parallel to onNormal: projecting (2, 3, 0, 4) onto (0, 0, 0, 2) gives 8 / 4 = 2
  // and so (0, 0, 0, 4).
  static Vector4 Project(Vector4 v, Vector4 onNormal);
  // Picks each component separately, so the result may mix both inputs.
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z,
            a.w < b.w ? a.w : b.w};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z,
            a.w > b.w ? a.w : b.w};
  }

  // These build on the binary operators below and return *this, which allows chaining.
  constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
  constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
  }
  friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
  friend constexpr Vector4 operator/(Vector4 a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
  }
  // Approximate: equal when the difference is shorter than kEpsilon.
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    // A difference in w alone is enough to make two vectors unequal.
    return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
  }
  friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& os, const Vector4& v);
};

// These bodies complete constructors declared in the narrower headers; they sit here because only
// now is Vector4 fully defined. They copy the leading components and do not divide by w.
constexpr Vector2::Vector2(const Vector4& v) : x(v.x), y(v.y) {}
constexpr Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

}  // namespace engine
