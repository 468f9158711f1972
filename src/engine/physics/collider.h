#pragma once
#include "engine/math/bounds.h"
#include "engine/physics/placement.h"
#include "engine/math/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/world_shape.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Rigidbody;
struct ShapeRayHit;

// A volume the physics world knows about while it is enabled and its object active. Solid
// colliders block rigidbodies and character controllers; triggers only report overlaps.
// Disabling or destroying a collider ends its contacts at once: the exit callbacks run from
// inside the disable (a destroyed side gets none).
class Collider : public Behaviour {
  ENGINE_OBJECT(Collider, Behaviour)

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value) { isTrigger_ = value; }

  // World axis-aligned box around the volume.
  Bounds bounds() const { return worldShape().bounds(); }
  // The rigidbody on this object or the nearest parent that has one, or null.
  Rigidbody* attachedRigidbody() const;

  // Nearest point of the volume; a point inside comes back unchanged.
  Vector3 ClosestPoint(Vector3 position) const;
  Vector3 ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }
  // This collider alone; a ray starting inside it does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  WorldShape worldShape() const;
  // The volume for a given placement; each kind of collider knows its own.
  virtual WorldShape BuildShape(const Placement& placement) const = 0;
  // A hit record naming this collider.
  RaycastHit MakeHit(const ShapeRayHit& hit) const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isTrigger_ = false;
};

// Shared validation for shape sizes: a NaN or negative value is refused with a logged error.
bool AcceptLength(float value, const char* what, const Object* context);
bool AcceptVector(Vector3 value, const char* what, const Object* context);

}  // namespace engine
