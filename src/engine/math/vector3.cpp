/*
 * Implements the Vector3 operations that need roots, trigonometry, text or exceptions, leaving the
 * simple arithmetic inline in the header. Angle feeds SignedAngle, and ClampMagnitude limits the
 * step inside SmoothDamp. SmoothDamp carries its state in the caller's velocity, so the same
 * variable has to be passed on each successive step.
 */
#include "engine/math/vector3.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace engine {

// Kept out of line so that the inline index operator stays small and the header needs no
// <stdexcept>.
void ThrowIndexOutOfRange() { throw std::out_of_range("Vector3 index"); }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
  float mag = magnitude();
  return mag > kEpsilon ? *this / mag : zero();
}

std::string Vector3::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) { return os << v.ToString(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 diff = target - current;
  float sqrDist = diff.sqrMagnitude();
  // The zero test guards the division below. The sign test matters because squaring would make a
  // negative step look like a positive one and return target.
  if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + diff / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  // Near-zero vectors have no usable direction, so the angle is reported as 0 rather than dividing
  // by almost nothing.
  if (denom < 1e-15f) return 0.0f;
  float cosine = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // Only the sign depends on axis; the size is the full angle between the vectors, not one
  // projected onto the plane. With axis up, forward to right gives +90 and right to forward gives
  // -90.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sqrMag = v.sqrMagnitude();
  if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
  return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sqrMag = Dot(onNormal, onNormal);
  // A normal too short to divide by yields zero, which makes ProjectOnPlane return v unchanged.
  if (sqrMag < Mathf::Epsilon) return zero();
  // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto (2, 0,
  // 0) is 6 / 4 = 1.5, giving (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // Written as a negation so that NaN also returns early; the velocity is left as it was.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 originalTarget = target;
  // Limits the remaining distance, and so the speed. With an infinite maxSpeed the clamp never
  // triggers.
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = zero();
  }
  return output;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

}  // namespace engine
