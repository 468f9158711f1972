#pragma once
#include <iosfwd>
#include <string>

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  constexpr Ray() = default;
  // The direction is normalised so GetPoint distances are in world units.
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
  std::string ToString() const;
  friend std::ostream& operator<<(std::ostream& os, const Ray& r);
};

}  // namespace engine
