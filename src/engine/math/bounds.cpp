/*
 * Containment, overlap, ray and nearest-point queries for an axis-aligned box, plus its text form.
 * Each query turns centre and half-size into two corners through min() and max() and then treats
 * the axes independently, so extents must be non-negative: a negative one swaps the corners and
 * Contains fails for every point.
 */
#include "engine/math/bounds.h"

#include <cmath>
#include <ostream>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
         hi.z >= olo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test; axes the ray runs parallel to are handled apart to avoid 0 * inf.
  Vector3 lo = min(), hi = max();
  float tNear = Mathf::NegativeInfinity;
  float tFar = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    float o = ray.origin[axis];
    float d = ray.direction[axis];
    if (d == 0.0f) {
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    // A negative direction meets the high face first: slab 1..3, origin 5, direction -1 gives 4
    // and 2, swapped to 2 and 4.
    if (t0 > t1) std::swap(t0, t1);
    tNear = Mathf::Max(tNear, t0);
    tFar = Mathf::Min(tFar, t1);
  }
  // The box is missed when the slab intervals share no stretch, or lies wholly behind the origin.
  // `distance` is left unwritten on failure.
  if (tFar < tNear || tFar < 0.0f) return false;
  distance = Mathf::Max(tNear, 0.0f);
  return true;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
  return Vector3::Min(Vector3::Max(p, min()), max());
}

std::string Bounds::ToString() const {
  return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) { return os << b.ToString(); }

}  // namespace engine
