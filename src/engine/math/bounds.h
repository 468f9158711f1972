#pragma once
#include <iosfwd>
#include <string>

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

// Axis-aligned box as centre and half-size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Takes the full size, like the familiar constructor; extents are half of it.
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetSize(Vector3 value) { extents = value * 0.5f; }
  constexpr void SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }
  constexpr void SetMin(Vector3 value) { SetMinMax(value, max()); }
  constexpr void SetMax(Vector3 value) { SetMinMax(min(), value); }

  constexpr void Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
  }
  constexpr void Encapsulate(const Bounds& other) {
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
  }
  // Grows the size (not the extents) by amount on every axis.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }

  // Faces count as inside.
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  // Distance along the ray to the first hit; 0 when the origin is already inside.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float ignored;
    return IntersectRay(ray, ignored);
  }
  // Nearest point on or in the box; a point inside comes back unchanged.
  Vector3 ClosestPoint(Vector3 point) const;
  float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

  std::string ToString() const;

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
  friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& os, const Bounds& b);
};

}  // namespace engine
