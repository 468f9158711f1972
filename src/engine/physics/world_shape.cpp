/*
 * Answers geometric questions about world-space volumes, with `kind` deciding which members count.
 * Box queries go into the box's own frame through ToLocal, work per axis against `half`, and
 * return through ToWorld. Capsule queries first find the nearest point of the core segment and
 * then compare with the radius; spheres take the same path with a segment of no length.
 */
#include "engine/physics/world_shape.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

WorldShape WorldShape::Box(Vector3 center, const Vector3 (&axes)[3], Vector3 half) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
  s.half = half;
  return s;
}

WorldShape WorldShape::Capsule(Vector3 a, Vector3 b, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.radius = radius;
  return s;
}

Bounds WorldShape::bounds() const {
  Bounds out;
  if (kind == Kind::Box) {
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
      // Each axis adds its projection onto the world axes. A box with half sizes of 1 turned 45
      // degrees about z reaches 0.707 + 0.707 = 1.414 along x.
      e.x += std::fabs(axis[i].x) * half[i];
      e.y += std::fabs(axis[i].y) * half[i];
      e.z += std::fabs(axis[i].z) * half[i];
    }
    out.center = center;
    out.extents = e;
    return out;
  }
  Vector3 r(radius, radius, radius);
  out.SetMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
  return out;
}

Vector3 WorldShape::ToLocal(Vector3 p) const {
  Vector3 d = p - center;
  // Dot products undo ToWorld only because the axes are orthonormal; a scaled axis would break the
  // round trip.
  return {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
}

Vector3 WorldShape::ToWorld(Vector3 l) const {
  return center + axis[0] * l.x + axis[1] * l.y + axis[2] * l.z;
}

Vector3 WorldShape::ClosestPoint(Vector3 p) const {
  if (kind == Kind::Box) {
    Vector3 l = ToLocal(p);
    for (int i = 0; i < 3; ++i) l[i] = Mathf::Clamp(l[i], -half[i], half[i]);
    return ToWorld(l);
  }
  Vector3 core = a + (b - a) * ClosestParameterOnSegment(a, b, p);
  Vector3 d = p - core;
  float dist = d.magnitude();
  // Returning here also keeps the division below away from a zero distance when p lies on the core
  // segment.
  if (dist <= radius) return p;
  return core + d * (radius / dist);
}

bool WorldShape::Contains(Vector3 p) const {
  if (kind == Kind::Box) {
    Vector3 l = ToLocal(p);
    return std::fabs(l.x) <= half.x && std::fabs(l.y) <= half.y && std::fabs(l.z) <= half.z;
  }
  Vector3 core = a + (b - a) * ClosestParameterOnSegment(a, b, p);
  return (p - core).sqrMagnitude() <= radius * radius;
}

bool WorldShape::IsFinite() const {
  if (kind == Kind::Box) {
    // The engine:: prefix is needed because the member of the same name hides the free function.
    return engine::IsFinite(center) && engine::IsFinite(half) && engine::IsFinite(axis[0]) &&
           engine::IsFinite(axis[1]) && engine::IsFinite(axis[2]);
  }
  return engine::IsFinite(a) && engine::IsFinite(b) && std::isfinite(radius);
}

float WorldShape::Thickness() const {
  if (kind == Kind::Box) return 2.0f * Mathf::Min(half.x, Mathf::Min(half.y, half.z));
  return 2.0f * radius;
}

WorldShape WorldShape::Moved(Vector3 pivot, Quaternion turn, Vector3 shift) const {
  WorldShape s = *this;
  auto carry = [&](Vector3 p) { return pivot + turn * (p - pivot) + shift; };
  s.center = carry(center);
  s.a = carry(a);
  s.b = carry(b);
  // Axes are directions, so they only turn; carrying them like points would add the pivot and the
  // shift to them.
  for (int i = 0; i < 3; ++i) s.axis[i] = turn * axis[i];
  return s;
}

float ClosestParameterOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // A segment this short, such as a sphere's, has no usable direction, and dividing by its squared
  // length could give NaN.
  if (len2 < 1e-12f) return 0.0f;
  return Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

void ClosestParametersOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s,
                                 float& t) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  constexpr float eps = 1e-12f;
  if (a <= eps && e <= eps) {
    s = t = 0.0f;
    return;
  }
  if (a <= eps) {
    s = 0.0f;
    t = Mathf::Clamp01(f / e);
    return;
  }
  float c = Vector3::Dot(d1, r);
  if (e <= eps) {
    t = 0.0f;
    s = Mathf::Clamp01(-c / a);
    return;
  }
  float b = Vector3::Dot(d1, d2);
  float denom = a * e - b * b;
  // The denominator nears zero for parallel segments, where many pairs are equally close, so s
  // starts at 0 and t follows from it.
  s = denom > eps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
  t = (b * s + f) / e;
  // Once t is clamped, s must be solved again for that end of the second segment. For
  // (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), t comes out as -0.5, becomes 0, and s is clamped from 1.5
  // to 1.
  if (t < 0.0f) {
    t = 0.0f;
    s = Mathf::Clamp01(-c / a);
  } else if (t > 1.0f) {
    t = 1.0f;
    s = Mathf::Clamp01((b - c) / a);
  }
}

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine
