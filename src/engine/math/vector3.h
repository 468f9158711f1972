/*
 * Defines the three-float vector used for positions and directions, with its constexpr arithmetic
 * inline and the heavier geometry only declared. It sits between the other two vector types: it
 * converts implicitly from Vector2, and completes Vector2's own conversion from Vector3 at the
 * bottom. Equality is approximate and normalising a tiny vector gives zero, so both share the
 * kEpsilon threshold. Multiplying two vectors has no operator; callers pick Dot, Cross or Scale by
 * name.
 */
#pragma once
#include <iosfwd>
#include <limits>
#include <string>

#include "engine/math/vector2.h"

namespace engine {

// Only named here, because vector4.h includes this header and supplies the conversion body.
struct Vector4;

// Throws std::out_of_range for a vector index outside its components.
[[noreturn]] void ThrowIndexOutOfRange();

// Left-handed: +x right, +y up, +z forward.
struct Vector3 {
  // Below this difference two vectors compare equal; also the normalisation cut-off.
  static constexpr float kEpsilon = 1e-5f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // z keeps its default initialiser of 0.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
  // Implicit, z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
  // Implicit, drops w. Defined in vector4.h.
  constexpr Vector3(const Vector4& v);

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 positiveInfinity() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, inf};
  }
  static constexpr Vector3 negativeInfinity() { return -positiveInfinity(); }

  // Throws std::out_of_range outside 0..2. Inline: shape tests index in their inner loops.
  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      // The callee is [[noreturn]], so no return statement is needed after the switch.
      default: ThrowIndexOutOfRange();
    }
  }
  // The cast reuses the checked switch above for a read; returning by value keeps a const vector
  // unmodifiable.
  float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }
  constexpr void Set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }

  float magnitude() const;
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Gives the zero vector for lengths of kEpsilon or less, so check for that before relying on a
  // unit direction.
  Vector3 normalized() const;
  void Normalize() { *this = normalized(); }
  // Scales in place, unlike the static overload, which returns a new vector.
  constexpr void Scale(Vector3 s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
  }
  std::string ToString() const;

  static float Magnitude(Vector3 v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
  static Vector3 Normalize(Vector3 v) { return v.normalized(); }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments negates the result. Cross(right, up) is (0, 0, 1),
  // which is forward in this axis convention. Parallel inputs give zero.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  // t is not clamped, so -1 steps as far behind a as b lies ahead of it; Lerp is the limited form.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Unsigned, degrees, 0..180.
  static float Angle(Vector3 from, Vector3 to);
  // Positive when AngleAxis(angle, axis) carries `from` towards `to`.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  // Pass a non-negative maxLength: the comparison squares it, but the rescaling uses its sign.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  // Returns the part of v along onNormal, which may have any usable length.
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // Removes the component along the normal: (3, 4, 0) with normal (0, 1, 0) leaves (3, 0, 0).
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  // Needs a unit inNormal to preserve length. Direction (1, -1, 0) off normal (0, 1, 0) has f = 2
  // and leaves as (1, 1, 0). Negating the normal gives the same answer, since its sign cancels.
  static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
    float f = -2.0f * Dot(inNormal, inDirection);
    return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y,
            f * inNormal.z + inDirection.z};
  }
  // With (1, 5, 2) and (3, 2, 4) this gives (1, 2, 2), the low corner of the box spanning both
  // points; Max gives the high corner.
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // See Mathf::SmoothDamp for the argument order.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  // Forwards with an infinite speed limit.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime);

  // Each compound form assigns the result of its binary operator, so the arithmetic lives in one
  // place.
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float d) { return *this = *this * d; }
  constexpr Vector3& operator/=(float d) { return *this = *this / d; }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
  // Divides each component directly instead of multiplying by 1 / d, which would round twice. A
  // zero d is not checked.
  friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  // Approximate: equal when the difference is shorter than kEpsilon.
  friend constexpr bool operator==(Vector3 a, Vector3 b) {
    // Both sides are squared, so the tolerance is a distance of 0.00001 over all components
    // together, not per component.
    return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
  }
  friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& os, const Vector3& v);
};

// Defined here because reading v.x needs the complete Vector3; code converting to Vector2 must
// therefore include this header.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

}  // namespace engine
