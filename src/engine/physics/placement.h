#pragma once
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;

// A transform's world position, rotation and per-axis scale, folded down the hierarchy without
// matrices (a skewing parent's shear is dropped, as colliders cannot shear anyway).
struct Placement {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  Vector3 scale{1, 1, 1};

  Vector3 Point(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
  // Unsigned scale: sizes do not care about mirroring.
  Vector3 Size() const;
  Vector3 Axis(int index) const;
};

Placement PlacementOf(const Transform* t);

}  // namespace engine
