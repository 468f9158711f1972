#pragma once
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

// The points p with Dot(normal, p) + distance == 0; the normal's side is the positive side.
struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0.0f;

  Plane() = default;
  Plane(const Vector3& inNormal, float d);
  Plane(const Vector3& inNormal, const Vector3& inPoint);
  // Through three points, wound clockwise seen from the positive side.
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);

  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
  // Distance along the ray to the plane; false when parallel or behind (enter is then the
  // negative distance, or 0 when parallel).
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
