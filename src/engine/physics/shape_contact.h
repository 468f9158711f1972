#pragma once
#include <optional>

#include "engine/physics/world_shape.h"

namespace engine {

// How two overlapping volumes touch.
struct ShapeContact {
  Vector3 normal;      // unit, from the second shape towards the first: the way out for the first
  float depth = 0.0f;  // how far the first must move along `normal` to separate; 0 is touching
  Vector3 point;       // where they touch, on or in the second shape
};

// The contact of two volumes, or nothing when they are apart.
std::optional<ShapeContact> Penetrate(const WorldShape& first, const WorldShape& second);

// True when the volumes overlap or touch.
inline bool Overlaps(const WorldShape& first, const WorldShape& second) {
  return Penetrate(first, second).has_value();
}

}  // namespace engine
