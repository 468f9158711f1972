/*
 * Checks a sphere collider's values in the setters and turns them into a world-space sphere that
 * physics can query.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/math/mathf.h"

namespace engine {

ENGINE_REGISTER(SphereCollider);

void SphereCollider::set_center(Vector3 value) {
  if (AcceptVector(value, "SphereCollider.center", this)) center_ = value;
}

void SphereCollider::set_radius(float value) {
  if (AcceptLength(value, "SphereCollider.radius", this)) radius_ = value;
}

WorldShape SphereCollider::BuildShape(const Placement& p) const {
  Vector3 size = p.Size();
  float scale = Mathf::Max(size.x, Mathf::Max(size.y, size.z));
  // Fields hands center_ and radius_ to the visitor without the setters' checks, so non-finite
  // values are replaced here. Radius 0.5 with size (1, 3, 2) gives 1.5.
  Vector3 c = IsFinite(center_) ? center_ : Vector3::zero();
  return WorldShape::Sphere(p.Point(c), std::fabs(FiniteOr(radius_, 0.0f)) * scale);
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("center", center_);
  v("radius", radius_);
}

}  // namespace engine
