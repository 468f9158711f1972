#pragma once
#include "engine/physics/world_shape.h"

namespace engine {

struct ShapeRayHit {
  float distance = 0.0f;
  Vector3 point;   // on the shape's surface
  Vector3 normal;  // surface normal there
};

// First entry of a ray (unit `direction`) into the volume within `maxDistance`. A ray that
// starts inside the volume does not hit it.
bool RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
                  ShapeRayHit& hit);

// First touch of a sphere of `radius` swept from `origin` along unit `direction`. `distance` is
// how far the centre travelled; `point` is where the sphere touches the surface. A sphere that
// already overlaps the volume at the start does not hit it.
bool SphereCastShape(const WorldShape& shape, Vector3 origin, float radius, Vector3 direction,
                     float maxDistance, ShapeRayHit& hit);

}  // namespace engine
