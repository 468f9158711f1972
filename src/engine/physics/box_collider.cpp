/*
 * Turns a local centre and size into an oriented world box. The setters refuse vectors that are
 * not finite, but Fields hands the members to a visitor without those checks, so BoxShape guards
 * the values again.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {

ENGINE_REGISTER(BoxCollider);

void BoxCollider::set_center(Vector3 value) {
  if (AcceptVector(value, "BoxCollider.center", this)) center_ = value;
}

void BoxCollider::set_size(Vector3 value) {
  if (!AcceptVector(value, "BoxCollider.size", this)) return;
  if (value.x < 0 || value.y < 0 || value.z < 0) {
    Log::Error("BoxCollider.size must not be negative; using its magnitude", this);
    value = Vector3(std::fabs(value.x), std::fabs(value.y), std::fabs(value.z));
  }
  size_ = value;
}

WorldShape BoxCollider::BuildShape(const Placement& p) const { return BoxShape(p, center_, size_); }

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", center_);
  v("size", size_);
}

WorldShape BoxShape(const Placement& p, Vector3 center, Vector3 size) {
  Vector3 scale = p.Size();
  Vector3 half;
  // Size 2 under scale 3 gives a half extent of 2 * 0.5 * 3 = 3. A component that is not finite
  // counts as 0.
  for (int i = 0; i < 3; ++i) half[i] = std::fabs(FiniteOr(size[i], 0.0f)) * 0.5f * scale[i];
  const Vector3 axes[3] = {p.Axis(0), p.Axis(1), p.Axis(2)};
  return WorldShape::Box(p.Point(IsFinite(center) ? center : Vector3::zero()), axes, half);
}

}  // namespace engine
