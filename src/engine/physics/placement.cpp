#include "engine/physics/placement.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace engine {

Vector3 Placement::Size() const {
  auto clean = [](float v) { return std::isfinite(v) ? std::fabs(v) : 0.0f; };
  return {clean(scale.x), clean(scale.y), clean(scale.z)};
}

Vector3 Placement::Axis(int index) const {
  const Vector3 unit[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  return rotation * unit[index];
}

Placement PlacementOf(const Transform* t) {
  Placement p;
  if (!t) return p;
  // Collect the chain, then fold it from the root down.
  const Transform* chain[64];
  int n = 0;
  for (const Transform* x = t; x && n < 64; x = x->parent()) chain[n++] = x;
  for (int i = n - 1; i >= 0; --i) {
    const Transform* x = chain[i];
    p.position = p.Point(x->localPosition());
    p.rotation = p.rotation * x->localRotation();
    p.scale = Vector3::Scale(p.scale, x->localScale());
  }
  // Local rotations are unit already; one normalisation takes out the drift of the products.
  if (n > 1 && std::fabs(Quaternion::Dot(p.rotation, p.rotation) - 1.0f) > 1e-5f)
    p.rotation = Quaternion::Normalize(p.rotation);
  return p;
}

}  // namespace engine
