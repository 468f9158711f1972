/*
 * Keeps a joint's settings and registers it with the physics world while it is enabled. Changing
 * the body, the anchor or the automatic mode clears configured_; the next ConfigureIfNeeded then
 * takes the connected anchor from the current pose, and later calls leave it alone.
 */
#include "engine/physics/joint.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Joint);

void Joint::set_connectedBody(Rigidbody* b) {
  connectedBody_ = b;
  configured_ = false;
}

void Joint::set_anchor(Vector3 value) {
  if (!AcceptVector(value, "Joint.anchor", this)) return;
  anchor_ = value;
  configured_ = false;
}

// configured_ stays as it is: while automatic configuration is on and still pending,
// ConfigureIfNeeded replaces the value set here.
void Joint::set_connectedAnchor(Vector3 value) {
  if (!AcceptVector(value, "Joint.connectedAnchor", this)) return;
  connectedAnchor_ = value;
}

void Joint::set_autoConfigureConnectedAnchor(bool value) {
  autoConfigure_ = value;
  configured_ = false;
}

// Looked up on each call; the missing body is logged once per joint, through a mutable flag
// because the method is const.
Rigidbody* Joint::body() const {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb && !warnedNoBody_) {
    warnedNoBody_ = true;
    Log::Error("A joint needs a Rigidbody on its object; this one does nothing", this);
  }
  return rb;
}

void Joint::ConfigureIfNeeded() {
  if (!autoConfigure_ || configured_) return;
  configured_ = true;
  Vector3 world = transform()->TransformPoint(anchor_);
  Rigidbody* other = connectedBody_.get();
  // With the anchor at world (0, 2, 0) and an unrotated, unscaled body at (0, 5, 0) this stores
  // (0, -3, 0).
  connectedAnchor_ = other ? other->transform()->InverseTransformPoint(world) : world;
}

void Joint::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("connectedBody", connectedBody_);
  v("anchor", anchor_);
  v("connectedAnchor", connectedAnchor_);
  v("autoConfigureConnectedAnchor", autoConfigure_);
  v("enableCollision", enableCollision);
}

void Joint::OnEnable() { World::Current().System<PhysicsWorld>().AddJoint(*this); }

void Joint::OnDisable() {
  if (auto* pw = World::Current().FindSystem<PhysicsWorld>()) pw->RemoveJoint(*this);
}

}  // namespace engine
