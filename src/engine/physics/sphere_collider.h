#pragma once
#include "engine/physics/collider.h"

namespace engine {

// A sphere; a non-uniform scale grows it by the largest axis.
class SphereCollider : public Collider {
  ENGINE_OBJECT(SphereCollider, Collider)

  Vector3 center() const { return center_; }
  void set_center(Vector3 value);
  float radius() const { return radius_; }
  void set_radius(float value);

  WorldShape BuildShape(const Placement& placement) const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
