/*
 * Implements the Vector2 operations that lean on the maths, text and exception headers, which
 * keeps those includes out of vector2.h. MoveTowards and ClampMagnitude compare squared lengths
 * first and take a square root only when they have to rescale. The two SmoothDamp overloads share
 * one integrator, whose velocity the caller keeps between steps.
 */
#include "engine/math/vector2.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace engine {

float& Vector2::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw std::out_of_range("Vector2 index");
  }
}

// Borrows the mutable overload for its range check; the cast only serves a read, and the caller
// gets a copy.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
  float mag = magnitude();
  return mag > kEpsilon ? *this / mag : zero();
}

std::string Vector2::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << v.ToString(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  Vector2 diff = target - current;
  float sqrDist = diff.sqrMagnitude();
  // Returning target itself lands exactly and avoids dividing by a zero distance. From (0, 0) to
  // (3, 4) a step of 5 arrives, while a step of 2 gives (1.2, 1.6). A negative step never arrives;
  // it moves away from the target.
  if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + diff / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  float cosine = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The 2D cross product supplies the sign: right to up gives 1 and +90, up to right gives -1 and
  // -90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  float sqrMag = v.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
  return v;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: smoothTime 0.5 and deltaTime 0.1 give omega 4, x 0.4
  // and decay about 0.67.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector2 originalTarget = target;
  Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  Vector2 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector2 output = target + (change + temp) * decay;
  // A positive dot product means the step went past the target, so it snaps there and stops
  // instead of oscillating.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = zero();
  }
  return output;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float deltaTime) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

}  // namespace engine
