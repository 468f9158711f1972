#include "engine/physics/shape_contact.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// Any unit vector at right angles to `d` (up when `d` has no length).
Vector3 Perpendicular(Vector3 d) {
  if (d.sqrMagnitude() < 1e-12f) return Vector3::up();
  Vector3 p = Vector3::Cross(d, Vector3::up());
  if (p.sqrMagnitude() < 1e-8f * d.sqrMagnitude()) p = Vector3::Cross(d, Vector3::right());
  return p.normalized();
}

std::optional<ShapeContact> CapsuleCapsule(const WorldShape& c1, const WorldShape& c2) {
  float s, t;
  ClosestParametersOfSegments(c1.a, c1.b, c2.a, c2.b, s, t);
  Vector3 p1 = c1.a + (c1.b - c1.a) * s;
  Vector3 p2 = c2.a + (c2.b - c2.a) * t;
  Vector3 d = p1 - p2;
  float dist = d.magnitude();
  float depth = c1.radius + c2.radius - dist;
  if (depth < 0.0f) return std::nullopt;
  ShapeContact c;
  c.normal = dist > kTiny ? d / dist : Perpendicular(c2.b - c2.a);
  c.depth = depth;
  c.point = p2 + c.normal * Mathf::Min(c2.radius, dist);
  return c;
}

// The segment point nearest to the box: squared distance to a convex set is convex along the
// segment, so a golden-section search finds it without special cases. The search runs in the
// box's own frame, where the box's nearest point is a clamp and distances are the same.
float NearestParameterToBox(const WorldShape& cap, const WorldShape& box) {
  const Vector3 la = box.ToLocal(cap.a);
  const Vector3 ab = box.ToLocal(cap.b) - la;
  if (ab.sqrMagnitude() < 1e-12f) return 0.0f;
  const Vector3 half = box.half;
  auto outside = [](float v, float h) { return v > h ? v - h : (v < -h ? v + h : 0.0f); };
  auto cost = [&](float u) {
    const Vector3 p = la + ab * u;
    const float dx = outside(p.x, half.x), dy = outside(p.y, half.y), dz = outside(p.z, half.z);
    return dx * dx + dy * dy + dz * dz;
  };
  constexpr float g = 0.6180339887f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = cost(x1), f2 = cost(x2);
  for (int i = 0; i < 40; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = cost(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = cost(x2);
    }
  }
  float u = (lo + hi) * 0.5f;
  // The ends are often the answer (a capsule standing on a floor); check them exactly.
  float fu = cost(u), f0 = cost(0.0f), f1e = cost(1.0f);
  if (f0 <= fu && f0 <= f1e) return 0.0f;
  if (f1e <= fu) return 1.0f;
  return u;
}

std::optional<ShapeContact> CapsuleBox(const WorldShape& cap, const WorldShape& box) {
  float u = NearestParameterToBox(cap, box);
  Vector3 p = cap.a + (cap.b - cap.a) * u;
  Vector3 q = box.ClosestPoint(p);
  Vector3 d = p - q;
  float dist = d.magnitude();
  if (dist > kTiny) {
    float depth = cap.radius - dist;
    if (depth < 0.0f) return std::nullopt;
    return ShapeContact{d / dist, depth, q};
  }
  // The core segment is inside the box: push out through the face that needs the least travel.
  Vector3 la = box.ToLocal(cap.a), lb = box.ToLocal(cap.b);
  float best = Mathf::Infinity;
  int bestAxis = 1;
  float bestSign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    float up = box.half[i] + cap.radius - Mathf::Min(la[i], lb[i]);
    float down = box.half[i] + cap.radius + Mathf::Max(la[i], lb[i]);
    if (up < best) best = up, bestAxis = i, bestSign = 1.0f;
    if (down < best) best = down, bestAxis = i, bestSign = -1.0f;
  }
  ShapeContact c;
  c.normal = box.axis[bestAxis] * bestSign;
  c.depth = best;
  Vector3 lp = box.ToLocal(p);
  lp[bestAxis] = box.half[bestAxis] * bestSign;
  c.point = box.ToWorld(lp);
  return c;
}

float ProjectedRadius(const WorldShape& box, Vector3 axis) {
  return box.half.x * std::fabs(Vector3::Dot(box.axis[0], axis)) +
         box.half.y * std::fabs(Vector3::Dot(box.axis[1], axis)) +
         box.half.z * std::fabs(Vector3::Dot(box.axis[2], axis));
}

std::optional<ShapeContact> BoxBox(const WorldShape& b1, const WorldShape& b2) {
  Vector3 between = b1.center - b2.center;
  float best = Mathf::Infinity;
  Vector3 bestAxis = Vector3::up();
  auto test = [&](Vector3 axis, float bias) {
    float len = axis.magnitude();
    if (len < 1e-5f) return true;  // parallel edges: the face axes decide
    axis = axis / len;
    float overlap = ProjectedRadius(b1, axis) + ProjectedRadius(b2, axis) -
                    std::fabs(Vector3::Dot(between, axis));
    if (overlap < 0.0f) return false;
    // Edge axes only win by a margin, so resting faces do not flicker between axes.
    if (overlap * bias < best) {
      best = overlap * bias;
      bestAxis = Vector3::Dot(between, axis) < 0.0f ? -axis : axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(b1.axis[i], 1.0f) || !test(b2.axis[i], 1.0f)) return std::nullopt;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(Vector3::Cross(b1.axis[i], b2.axis[j]), 1.05f)) return std::nullopt;
  // Recompute the true depth on the chosen axis (the bias only ranks).
  float depth = ProjectedRadius(b1, bestAxis) + ProjectedRadius(b2, bestAxis) -
                std::fabs(Vector3::Dot(between, bestAxis));
  // The deepest part of the first box, its face centre when a face lies flat on the axis.
  Vector3 support = b1.center;
  for (int i = 0; i < 3; ++i) {
    float along = Vector3::Dot(b1.axis[i], bestAxis);
    if (std::fabs(along) > 1e-3f) support -= b1.axis[i] * (b1.half[i] * Mathf::Sign(along));
  }
  return ShapeContact{bestAxis, Mathf::Max(depth, 0.0f), b2.ClosestPoint(support)};
}

ShapeContact Flipped(ShapeContact c) {
  c.normal = -c.normal;
  return c;
}

}  // namespace

std::optional<ShapeContact> Penetrate(const WorldShape& first, const WorldShape& second) {
  using K = WorldShape::Kind;
  if (!first.IsFinite() || !second.IsFinite()) return std::nullopt;
  if (first.kind == K::Capsule && second.kind == K::Capsule) return CapsuleCapsule(first, second);
  if (first.kind == K::Capsule) return CapsuleBox(first, second);
  if (second.kind == K::Capsule) {
    auto c = CapsuleBox(second, first);
    if (!c) return std::nullopt;
    return Flipped(*c);
  }
  return BoxBox(first, second);
}

}  // namespace engine
