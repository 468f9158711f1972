#pragma once
#include <iosfwd>
#include <string>

#include "engine/math/vector3.h"

namespace engine {

// Rotation in the left-handed frame (+z forward, +y up, +x right). Angles are degrees.
struct Quaternion {
  // Dot products above 1 - kEpsilon count as the same rotation.
  static constexpr float kEpsilon = 1e-6f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;  // identity by default: an all-zero quaternion is never a rotation

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotates z, then x, then y (y is applied last): Euler(x,y,z) == AngleAxis(y,up) *
  // AngleAxis(x,right) * AngleAxis(z,forward).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // Rotation whose forward is `forward` and whose up is as close to `upwards` as possible.
  // A zero forward gives identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
  static Quaternion Inverse(Quaternion q);
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Degrees between two rotations, 0..180.
  static float Angle(Quaternion a, Quaternion b);
  // Both take the short way round.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  // A (near) zero quaternion normalises to identity.
  static Quaternion Normalize(Quaternion q);

  // Degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // Throws std::out_of_range outside 0..3.
  float& operator[](int index);
  float operator[](int index) const;
  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }
  std::string ToString() const;

  // a * b applies b first, then a.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + w*t + u x t with t = 2 (u x v): the expanded q v q^-1 for a unit q.
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  constexpr Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
  // q and -q are the same rotation but compare unequal, as the dot test is signed.
  friend constexpr bool operator==(Quaternion a, Quaternion b) {
    return Dot(a, b) > 1.0f - kEpsilon;
  }
  friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& os, const Quaternion& q);
};

}  // namespace engine
