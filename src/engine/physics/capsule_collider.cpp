/*
 * Turns a centre, radius, height and axis into a world capsule, given as two cap centres and a
 * radius. CapsuleShape repeats the checks of the setters, since Fields exposes the members without
 * them.
 */
#include "engine/physics/capsule_collider.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

ENGINE_REGISTER(CapsuleCollider);

void CapsuleCollider::set_center(Vector3 value) {
  if (AcceptVector(value, "CapsuleCollider.center", this)) center_ = value;
}
void CapsuleCollider::set_radius(float value) {
  if (AcceptLength(value, "CapsuleCollider.radius", this)) radius_ = value;
}
void CapsuleCollider::set_height(float value) {
  if (AcceptLength(value, "CapsuleCollider.height", this)) height_ = value;
}
void CapsuleCollider::set_direction(int value) {
  if (value < 0 || value > 2) {
    Log::Error("CapsuleCollider.direction must be 0, 1 or 2; kept the old value", this);
    return;
  }
  direction_ = value;
}

WorldShape CapsuleCollider::BuildShape(const Placement& p) const {
  return CapsuleShape(p, center_, radius_, height_, direction_);
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", center_);
  v("radius", radius_);
  v("height", height_);
  v("direction", direction_);
}

WorldShape CapsuleShape(const Placement& p, Vector3 center, float radius, float height,
                        int direction) {
  // Falls back to the y axis, because the value is used as an index below.
  if (direction < 0 || direction > 2) direction = 1;
  Vector3 scale = p.Size();
  // The two axes across the capsule: direction 1 gives u = 2 and v = 0.
  int u = (direction + 1) % 3, v = (direction + 2) % 3;
  float r = std::fabs(FiniteOr(radius, 0.0f)) * Mathf::Max(scale[u], scale[v]);
  float halfHeight = std::fabs(FiniteOr(height, 0.0f)) * 0.5f * scale[direction];
  // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 1 - 0.5 =
  // 0.5. If the height is under two radii this is 0, which leaves a sphere.
  float core = Mathf::Max(halfHeight - r, 0.0f);
  Vector3 c = p.Point(IsFinite(center) ? center : Vector3::zero());
  Vector3 axis = p.Axis(direction);
  return WorldShape::Capsule(c - axis * core, c + axis * core, r);
}

}  // namespace engine
