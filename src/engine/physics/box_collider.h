#pragma once
#include "engine/physics/collider.h"

namespace engine {

// An oriented box: follows the transform's rotation and scale.
class BoxCollider : public Collider {
  ENGINE_OBJECT(BoxCollider, Collider)

  Vector3 center() const { return center_; }
  void set_center(Vector3 value);
  Vector3 size() const { return size_; }
  // Negative sizes are taken by their magnitude (with an error logged).
  void set_size(Vector3 value);

  WorldShape BuildShape(const Placement& placement) const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vector3 center_;
  Vector3 size_{1, 1, 1};
};

// An oriented box in a placement frame; shared with the mesh collider.
WorldShape BoxShape(const Placement& placement, Vector3 center, Vector3 size);

}  // namespace engine
