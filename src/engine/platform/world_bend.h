#pragma once
#include <limits>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// The runner bend of the curved-world shaders, as numbers: the world bends up-down and
// left-right as it runs ahead along +z. On each axis the bend begins `offset` ahead of the
// pivot and grows with the square of the distance for `length` units, then goes on along a
// straight continuation. The shader and the processor-side transforms share this one formula.
struct WorldBend {
  static constexpr float kNoEnd = std::numeric_limits<float>::infinity();

  Vector2 size;                    // x up-down, y left-right
  Vector2 offset;                  // distance ahead of the pivot where each bend begins
  Vector2 length{kNoEnd, kNoEnd};  // how far each bend runs before it goes straight
  float pivotZ = 0;

  // The bend of one axis at distance z ahead of the pivot, in thousandths of a unit. Exactly
  // at the section's end there is no bend.
  static float Term(float z, float size, float offset, float length);

  // `p` where the bent world draws it.
  Vector3 Position(const Vector3& p) const;
  // The orientation whose forward and right follow the bent world at `position`.
  Quaternion Rotation(const Vector3& position, const Vector3& forward, const Vector3& right) const;
  // Nothing bends: the world is drawn as it is.
  bool straight() const { return size.x == 0 && size.y == 0; }
};

}  // namespace engine
