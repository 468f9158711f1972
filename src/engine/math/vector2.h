/*
 * Defines a two-float value type whose arithmetic is constexpr and inline, while operations
 * needing roots or trigonometry are only declared. Vectors are passed and returned by value, so
 * functions leave their operands alone unless they are mutating members or take a velocity by
 * reference. The wider vector types build on this header, so conversions from them are declared
 * here and defined where those types are complete.
 */
#pragma once
#include <iosfwd>
#include <limits>
#include <string>

namespace engine {

// Forward declarations suffice for reference parameters; including vector3.h here would be
// circular, as it includes this header.
struct Vector3;
struct Vector4;

struct Vector2 {
  // Below this difference two vectors compare equal; also the normalisation cut-off.
  static constexpr float kEpsilon = 1e-5f;

  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Implicit like the engine vocabulary expects; they drop z (and w). Defined in their headers.
  constexpr Vector2(const Vector3& v);
  constexpr Vector2(const Vector4& v);

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 positiveInfinity() {
    return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  }
  static constexpr Vector2 negativeInfinity() { return -positiveInfinity(); }

  // Throws std::out_of_range outside 0..1.
  float& operator[](int index);
  float operator[](int index) const;
  constexpr void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }

  float magnitude() const;
  // Cheaper than magnitude() for comparing lengths, provided the other side is squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Returns the zero vector when the length is kEpsilon or less, so the result is not guaranteed
  // to have length 1.
  Vector2 normalized() const;
  void Normalize() { *this = normalized(); }
  // The factor is a copy, so v.Scale(v) squares both components correctly.
  constexpr void Scale(Vector2 s) {
    x *= s.x;
    y *= s.y;
  }
  std::string ToString() const;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  // Values of t outside 0..1 extrapolate: from (0, 0) to (10, 0), t = 1.5 gives (15, 0). At t = 1
  // rounding may leave the result slightly off b.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Moves by at most maxDistanceDelta without overshooting when it is positive; a negative value
  // retreats from target.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Unsigned, degrees, 0..180.
  static float Angle(Vector2 from, Vector2 to);
  // Positive when `to` is counter-clockwise from `from`.
  static float SignedAngle(Vector2 from, Vector2 to);
  // Shortens v to maxLength and keeps its direction; shorter vectors come back unchanged.
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  // inNormal must have unit length, because the factor is not divided by its squared length. For
  // direction (1, -1) and normal (0, 1) the dot product is -1, f is 2 and the result is (1, 1).
  static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
    float f = -2.0f * Dot(inNormal, inDirection);
    return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
  }
  // Rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  // Works per component, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  // See Mathf::SmoothDamp for the argument order.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  // Same as above with no speed limit.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float deltaTime);

  // The compound forms delegate to the binary operators, so a change to those carries over here.
  // The operand is a copy, which makes v += v read the old components.
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr Vector2& operator*=(Vector2 o) { return *this = *this * o; }
  constexpr Vector2& operator/=(Vector2 o) { return *this = *this / o; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }

  // Hidden friends: only found through a Vector2 operand, so a Vector3 pair never silently
  // decays to these.
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Divides per component without a zero check; at run time a zero divisor yields infinity or NaN
  // under IEEE rules.
  friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  // Approximate: equal when the difference is shorter than kEpsilon.
  friend constexpr bool operator==(Vector2 a, Vector2 b) {
    // Comparing squares avoids the root. The relation is not transitive: x values 0, 0.000008 and
    // 0.000016 match pairwise in sequence, yet the first and last differ. That makes it unsuitable
    // as a key comparison for hashing.
    return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
  }
  friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& os, const Vector2& v);
};

}  // namespace engine
