/*
 * Finds where a ray or a moving sphere first enters a box or capsule. A sphere cast becomes a ray
 * cast against the shape grown by the sphere's radius, and the hit point is then drawn back to the
 * real surface. A start inside the shape, or inside the grown one, is no hit. The direction must
 * have unit length, because RaySphere solves its quadratic without the squared length of d. `hit`
 * is left untouched when the result is false.
 */
#include "engine/physics/shape_raycast.h"

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Entry of a ray into a box given by frame and half sizes; false when it starts inside.
bool RayBox(const WorldShape& box, Vector3 half, Vector3 origin, Vector3 dir, float maxDistance,
            ShapeRayHit& hit) {
  Vector3 o = box.ToLocal(origin);
  // A direction is only turned into the box's frame, not shifted by its centre, hence dot products
  // instead of ToLocal.
  Vector3 d(Vector3::Dot(dir, box.axis[0]), Vector3::Dot(dir, box.axis[1]),
            Vector3::Dot(dir, box.axis[2]));
  float tNear = Mathf::NegativeInfinity, tFar = Mathf::Infinity;
  int nearAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces either stays between them or misses the box; going on
    // would divide by almost zero.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - o[i]) / d[i];
    float t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    // The ray is in the box only once it has passed the entry planes of all axes, so the latest
    // entry counts and its axis names the face hit.
    if (t0 > tNear) tNear = t0, nearAxis = i;
    tFar = Mathf::Min(tFar, t1);
  }
  // A negative tNear means the start is inside or the box lies behind. With half sizes of 1, a ray
  // from (-3, 0, 0) along +x has tNear 2 and tFar 4, and hits at 2.
  if (nearAxis < 0 || tNear > tFar || tNear < 0.0f || tNear > maxDistance) return false;
  hit.distance = tNear;
  hit.point = origin + dir * tNear;
  hit.normal = box.axis[nearAxis] * (d[nearAxis] > 0.0f ? -1.0f : 1.0f);
  return true;
}

// First root t >= 0 of |o + d t - c|^2 = r^2 with the origin outside.
bool RaySphere(Vector3 c, float r, Vector3 o, Vector3 d, float& t) {
  Vector3 m = o - c;
  float b = Vector3::Dot(m, d);
  float cc = m.sqrMagnitude() - r * r;
  // The start is outside and the ray points away from the centre.
  if (cc > 0.0f && b > 0.0f) return false;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  // The smaller root is the entry. For a unit sphere at the origin and a ray from (-3, 0, 0) along
  // +x, b = -3, cc = 8 and disc = 1, so t = 2.
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

bool RayCapsule(Vector3 a, Vector3 b, float r, Vector3 origin, Vector3 dir, float maxDistance,
                ShapeRayHit& hit) {
  Vector3 core = a + (b - a) * ClosestParameterOnSegment(a, b, origin);
  // Ruling out a start inside or on the surface here gives RaySphere the outside origin it relies
  // on.
  if ((origin - core).sqrMagnitude() <= r * r) return false;
  float best = Mathf::Infinity;
  Vector3 normal;
  float t;
  if (RaySphere(a, r, origin, dir, t) && t < best) best = t, normal = origin + dir * t - a;
  if (RaySphere(b, r, origin, dir, t) && t < best) best = t, normal = origin + dir * t - b;
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  if (len2 > 1e-12f) {
    // The side: an infinite cylinder, kept where the hit lies between the ends.
    Vector3 w = (origin - a) - ab * (Vector3::Dot(origin - a, ab) / len2);
    Vector3 v = dir - ab * (Vector3::Dot(dir, ab) / len2);
    float qa = v.sqrMagnitude();
    // With nothing left of the direction across the axis, the ray runs along the capsule and can
    // only enter through an end sphere.
    if (qa > 1e-12f) {
      float qb = 2.0f * Vector3::Dot(w, v);
      float qc = w.sqrMagnitude() - r * r;
      float disc = qb * qb - 4.0f * qa * qc;
      if (disc >= 0.0f) {
        t = (-qb - std::sqrt(disc)) / (2.0f * qa);
        Vector3 p = origin + dir * t;
        float along = Vector3::Dot(p - a, ab) / len2;
        if (t >= 0.0f && along >= 0.0f && along <= 1.0f && t < best) {
          best = t;
          normal = w + v * t;
        }
      }
    }
  }
  if (!(best <= maxDistance)) return false;
  hit.distance = best;
  hit.point = origin + dir * best;
  hit.normal = normal.normalized();
  // The normal has no length when a capsule of zero radius is hit at an end; facing back along the
  // ray stands in for it.
  if (hit.normal.sqrMagnitude() < 0.5f) hit.normal = -dir;
  return true;
}

}  // namespace

bool RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
                  ShapeRayHit& hit) {
  if (!shape.IsFinite()) return false;
  if (shape.kind == WorldShape::Kind::Box)
    return RayBox(shape, shape.half, origin, direction, maxDistance, hit);
  return RayCapsule(shape.a, shape.b, shape.radius, origin, direction, maxDistance, hit);
}

bool SphereCastShape(const WorldShape& shape, Vector3 origin, float radius, Vector3 direction,
                     float maxDistance, ShapeRayHit& hit) {
  if (!shape.IsFinite()) return false;
  if (shape.kind == WorldShape::Kind::Capsule) {
    if (!RayCapsule(shape.a, shape.b, shape.radius + radius, origin, direction, maxDistance, hit))
      return false;
    // The hit on the grown capsule is the sphere's centre at contact; one radius back along the
    // normal is the touching point. The distance stays that of the centre.
    hit.point = hit.point - hit.normal * radius;
    return true;
  }
  // A box grown by a sphere is the union of three slabs (the box grown along one axis) and the
  // twelve edge capsules; the first entry into the union is the first entry into any part.
  if ((shape.ClosestPoint(origin) - origin).sqrMagnitude() <= radius * radius) return false;
  bool found = false;
  ShapeRayHit part;
  auto keep = [&](bool ok) {
    if (ok && (!found || part.distance < hit.distance)) {
      // The parts overlap, so a farther entry may lie inside another part; only the nearest is on
      // the outside of the union.
      hit = part;
      found = true;
    }
  };
  for (int i = 0; i < 3; ++i) {
    Vector3 grown = shape.half;
    grown[i] += radius;
    keep(RayBox(shape, grown, origin, direction, maxDistance, part));
  }
  const Vector3 h = shape.half;
  for (int axis = 0; axis < 3; ++axis) {
    // u and v are the two axes across the edge. Three edge directions with four sign pairs each
    // give the twelve edges.
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float su : {-1.0f, 1.0f})
      for (float sv : {-1.0f, 1.0f}) {
        Vector3 l0, l1;
        l0[u] = l1[u] = su * h[u];
        l0[v] = l1[v] = sv * h[v];
        l0[axis] = -h[axis];
        l1[axis] = h[axis];
        // The round ends of these capsules also cover the box's corners.
        keep(RayCapsule(shape.ToWorld(l0), shape.ToWorld(l1), radius, origin, direction,
                        maxDistance, part));
      }
  }
  if (found) hit.point = hit.point - hit.normal * radius;
  return found;
}

}  // namespace engine
