#pragma once
#include "engine/physics/collider.h"

namespace engine {

// A capsule along a local axis (0 x, 1 y, 2 z). The height is end to end, caps included; the
// radius scales by the larger of the two other axes.
class CapsuleCollider : public Collider {
  ENGINE_OBJECT(CapsuleCollider, Collider)

  Vector3 center() const { return center_; }
  void set_center(Vector3 value);
  float radius() const { return radius_; }
  void set_radius(float value);
  float height() const { return height_; }
  void set_height(float value);
  int direction() const { return direction_; }
  void set_direction(int value);

  WorldShape BuildShape(const Placement& placement) const override;
  void Fields(FieldVisitor& v) override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A capsule in a placement frame; shared with the character controller.
WorldShape CapsuleShape(const Placement& placement, Vector3 center, float radius, float height,
                        int direction);

}  // namespace engine
