#pragma once
#include <vector>

#include "engine/math/vector2.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider2D;

// Point queries against the current world's 2D colliders.
struct Physics2D {
  // The first enabled collider (in the order they were enabled) containing the point.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = Physics::DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                  int layerMask = Physics::DefaultRaycastLayers);
};

}  // namespace engine
