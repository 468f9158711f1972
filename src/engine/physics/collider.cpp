/*
 * Holds what the collider shapes share: finding the owning rigidbody, point and ray queries, and
 * joining or leaving the physics world as the component is enabled or disabled. Queries build the
 * world shape anew from the transform on each call, through the BuildShape of the concrete type,
 * so they follow a transform that has just moved. The Accept helpers at the end let setters log
 * bad input and keep the old value.
 */
#include "engine/physics/collider.h"

#include <cmath>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_raycast.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Collider);

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object and goes up, so the nearest body wins.
  for (const Transform* t = transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

WorldShape Collider::worldShape() const {
  const Transform* t = transform();
  return BuildShape(PlacementOf(t));
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
  if (!IsFinite(position)) {
    Log::Error("Collider.ClosestPoint: the position is not a finite vector", this);
    return position;
  }
  return worldShape().ClosestPoint(position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // The direction should be of unit length; the limit refuses zero and clearly short vectors, such
  // as length 0.7 with its square of 0.49. An infinite distance is allowed, NaN is not.
  if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || ray.direction.sqrMagnitude() < 0.5f ||
      std::isnan(maxDistance)) {
    Log::Error("Collider.Raycast: the ray or the distance is not usable", this);
    return false;
  }
  ShapeRayHit h;
  // On a miss the caller's hit is left untouched.
  if (!RaycastShape(worldShape(), ray.origin, ray.direction, maxDistance, h)) return false;
  hit = MakeHit(h);
  return true;
}

RaycastHit Collider::MakeHit(const ShapeRayHit& h) const {
  RaycastHit hit;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  Collider* self = const_cast<Collider*>(this);
  hit.collider = self;
  Rigidbody* rb = attachedRigidbody();
  hit.rigidbody = rb;
  // With a rigidbody the hit names the body's transform, which may be a parent of the collider's
  // own.
  hit.transform = rb ? rb->transform() : transform();
  return hit;
}

void Collider::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("isTrigger", isTrigger_);
}

void Collider::OnEnable() { World::Current().System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  // Uses the lookup that can come back empty, as there may be no physics world left to leave.
  if (auto* pw = World::Current().FindSystem<PhysicsWorld>()) pw->RemoveCollider(*this);
}

bool AcceptLength(float value, const char* what, const Object* context) {
  // Zero passes; NaN and infinity fail the first test.
  if (std::isfinite(value) && value >= 0.0f) return true;
  Log::Error(std::string(what) + " must be a finite, non-negative number; kept the old value",
             context);
  return false;
}

bool AcceptVector(Vector3 value, const char* what, const Object* context) {
  if (IsFinite(value)) return true;
  Log::Error(std::string(what) + " must be a finite vector; kept the old value", context);
  return false;
}

}  // namespace engine
