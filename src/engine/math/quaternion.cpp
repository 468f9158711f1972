/*
 * Builds rotations from angles, axes and directions, blends them and converts them back to angles.
 * AngleAxis underlies Euler and the half-turn case of FromToRotation, while LookRotation makes an
 * orthonormal basis and passes it to FromBasis. The blends negate one input when the dot product
 * is negative, because q and -q are the same rotation, and finish in Normalize. Directions without
 * length yield identity, which keeps divisions by zero out of the results.
 */
#include "engine/math/quaternion.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Orthonormal basis (columns) to quaternion, picking the largest pivot for stability.
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2) {
  float m00 = c0.x, m10 = c0.y, m20 = c0.z;
  float m01 = c1.x, m11 = c1.y, m21 = c1.z;
  float m02 = c2.x, m12 = c2.y, m22 = c2.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // The trace equals 4w^2 - 1, so a positive one means |w| > 0.5 and s = 4w is a sound divisor.
  // Otherwise s is four times the largest of x, y and z. Half a turn about y has diagonal -1, 1,
  // -1: the m11 branch gets s = 4, y = 1 and w = 0.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

// Wraps degrees into [0, 360); the second check catches -tiny + 360 rounding to 360.
float WrapDegrees(double degrees) {
  // fmod keeps the sign of its input: -450 becomes -90, then 270.
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  float f = static_cast<float>(d);
  return f >= 360.0f ? 0.0f : f;
}

}  // namespace

// eulerAngles() unpacks exactly this order, so the two must change together.
Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
         AngleAxis(z, Vector3::forward());
}

// The axis need not be unit length. Half the angle is used because a quaternion acts on both sides
// of the vector: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float half = angle * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(upwards, f).normalized();
  // Up parallel to forward leaves the roll undefined; take the shortest turn from +z.
  if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), f);
  // f and r are unit and perpendicular, so u needs no normalizing; it replaces `upwards` with the
  // nearest direction square to forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
  Vector3 a = fromDirection.normalized();
  Vector3 b = toDirection.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Near opposite directions both the cross product and 1 + d approach zero, leaving nothing to
  // normalize below.
  if (d <= -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis perpendicular to a.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // a lies along x here, so its cross product with right vanishes and up is used instead.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and 1 + d is 1 + cos, which stand in the ratio of the half
  // angle's sine to its cosine, so no trigonometry is needed. From +x to +y this is (0, 0, 1, 1),
  // which normalizes to 90 degrees about z.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
  // Dividing by the squared length makes this a true inverse for non-unit input too: w = 2 alone
  // gives n = 4 and w = 0.5.
  float n = Dot(q, q);
  if (n == 0.0f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos out
  // of its domain. Differences under about 0.16 degrees report as 0.
  float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly identical: sin(theta) is too small to divide by, and lerp is exact enough.
  if (d > 0.9995f) return LerpUnclamped(a, b, t);
  // theta is half the rotation angle between the inputs. For rotations 90 degrees apart and t =
  // 0.5, both weights are sin(22.5) / sin(45), about 0.541.
  float theta = std::acos(Mathf::Min(d, 1.0f));
  float sinTheta = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // At 90 degrees apart with a step of 30, t is 1/3; the cap prevents overshooting. A negative
  // step makes t negative and turns away from `to`. The zero test above guards this division.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float mag = std::sqrt(Dot(q, q));
  if (mag < Mathf::Epsilon) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Vector3 Quaternion::eulerAngles() const {
  // Work in double: asin/atan2 near the poles lose float precision fast.
  Quaternion n = normalized();
  double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
  double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  double m02 = 2.0 * (qx * qz + qw * qy);
  double m10 = 2.0 * (qx * qy + qw * qz);
  double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  double m12 = 2.0 * (qy * qz - qw * qx);
  double m20 = 2.0 * (qx * qz - qw * qy);
  double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  // R = Ry * Rx * Rz, so m12 = -sin(x), m10/m11 carry z, m02/m22 carry y.
  double cosX = std::sqrt(m10 * m10 + m11 * m11);
  // cosX is never negative, so x stays within -90..90 before wrapping, and atan2 tolerates an m12
  // rounded slightly past 1.
  double ex = std::atan2(-m12, cosX);
  double ey, ez;
  // cos(x) is a factor of all four terms and cancels in each ratio, but near zero only rounding
  // noise would remain.
  if (cosX > 1e-6) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: y and z turn about the same axis, so fold it all into y.
    ey = std::atan2(-m20, m00);
    ez = 0.0;
  }
  constexpr double kToDeg = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(ex * kToDeg), WrapDegrees(ey * kToDeg), WrapDegrees(ez * kToDeg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion n = normalized();
  if (n.w < 0.0f) n = {-n.x, -n.y, -n.z, -n.w};  // report the short way, 0..180
  float s = std::sqrt(Mathf::Max(0.0f, 1.0f - n.w * n.w));
  angle = 2.0f * std::acos(Mathf::Min(n.w, 1.0f)) * Mathf::Rad2Deg;
  // With almost no turn the axis is undefined, so a fixed unit axis is reported rather than
  // dividing by a tiny sine.
  axis = s < 1e-6f ? Vector3::right() : Vector3(n.x / s, n.y / s, n.z / s);
}

float& Quaternion::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Quaternion index");
  }
}

float Quaternion::operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

std::string Quaternion::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) { return os << q.ToString(); }

}  // namespace engine
