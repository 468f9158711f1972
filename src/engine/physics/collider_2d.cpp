/*
 * Common base of the flat hit areas: it guards and applies the offset, visits the saved fields and
 * keeps the collider registered with Physics2DWorld from OnEnable to OnDisable.
 */
#include "engine/physics/collider_2d.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/physics/physics_2d_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Collider2D);

void Collider2D::set_offset(Vector2 value) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
    Log::Error("Collider2D.offset must be a finite vector; kept the old value", this);
    return;
  }
  offset_ = value;
}

Vector2 Collider2D::ToLocal(Vector2 point) const {
  const Transform* t = transform();
  // Projected onto the collider's plane: a flat area has no depth.
  Vector3 local = t->InverseTransformPoint(Vector3(point.x, point.y, t->position().z));
  // The offset comes off after the inverse transform, so it counts in local units: local x 3 with
  // offset 1 gives 2.
  return Vector2(local.x, local.y) - offset_;
}

void Collider2D::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("offset", offset_);
  v("isTrigger", isTrigger_);
}

void Collider2D::OnEnable() { World::Current().System<Physics2DWorld>().Add(*this); }

void Collider2D::OnDisable() {
  // Without a 2D physics world there is nothing to leave, hence the null check.
  if (auto* w = World::Current().FindSystem<Physics2DWorld>()) w->Remove(*this);
}

}  // namespace engine
