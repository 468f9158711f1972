/*
 * Implements the Vector4 operations that need roots, text output, exceptions or Mathf. All four
 * components count equally, so w takes part in lengths, movement and projection just as x does.
 */
#include "engine/math/vector4.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace engine {

float& Vector4::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Vector4 index");
  }
}

// Shares the mutable overload's switch, so both report a bad index identically.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector4 Vector4::normalized() const {
  float mag = magnitude();
  return mag > kEpsilon ? *this / mag : zero();
}

std::string Vector4::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
  // snprintf bounds the write, so huge components are cut short instead of overrunning the buffer.
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) { return os << v.ToString(); }

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  Vector4 diff = target - current;
  float sqrDist = diff.sqrMagnitude();
  // Arriving returns target exactly; the zero check also keeps the division below valid when both
  // points coincide.
  if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + diff / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector4 Vector4::Project(Vector4 v, Vector4 onNormal) {
  float sqrMag = Dot(onNormal, onNormal);
  // Avoids dividing by a vanishing squared length; otherwise onNormal need not be normalised.
  if (sqrMag < Mathf::Epsilon) return zero();
  return onNormal * (Dot(v, onNormal) / sqrMag);
}

}  // namespace engine
