/*
 * Holds a body's motion state and gathers the requests that change it. Velocity and placement
 * setters take effect at once, while forces, torques and the Move calls leave pending values for
 * the fixed step. Vector arguments go through AcceptForce first, and a refused one neither changes
 * the state nor wakes the body. Requests for motion end in WakeUp, so they also reach a sleeping
 * body. The body is registered with the current world's PhysicsWorld while enabled.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_shape.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Rigidbody);

namespace {
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
}  // namespace

void Rigidbody::set_mass(float value) {
  // Positive is false for NaN and infinity as well as for zero and negative values.
  if (!Positive(value)) {
    Log::Error("Rigidbody.mass must be a positive number; kept " + std::to_string(mass_), this);
    return;
  }
  mass_ = value;
}

void Rigidbody::set_velocity(Vector3 value) {
  if (!AcceptForce(value, "Rigidbody.velocity")) return;
  velocity_ = value;
  WakeUp();
}

void Rigidbody::set_angularVelocity(Vector3 value) {
  if (!AcceptForce(value, "Rigidbody.angularVelocity")) return;
  angularVelocity_ = value;
  WakeUp();
}

void Rigidbody::set_drag(float value) {
  if (AcceptLength(value, "Rigidbody.drag", this)) drag_ = value;
}
void Rigidbody::set_angularDrag(float value) {
  if (AcceptLength(value, "Rigidbody.angularDrag", this)) angularDrag_ = value;
}
void Rigidbody::set_maxAngularVelocity(float value) {
  if (AcceptLength(value, "Rigidbody.maxAngularVelocity", this)) maxAngularVelocity_ = value;
}
void Rigidbody::set_sleepThreshold(float value) {
  if (AcceptLength(value, "Rigidbody.sleepThreshold", this)) sleepThreshold_ = value;
}

void Rigidbody::set_isKinematic(bool value) {
  // Setting the same value again must not reach the resets below, which would wipe a moving body's
  // velocity and collected forces.
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  // A body handed back to the simulation starts from rest, not from a stale velocity.
  velocity_ = angularVelocity_ = Vector3::zero();
  // Forces collected under the old mode are dropped too, or they would set the body moving in the
  // next step.
  pendingAcceleration_ = pendingVelocityChange_ = Vector3::zero();
  pendingAngularAcceleration_ = pendingAngularChange_ = Vector3::zero();
  WakeUp();
}

void Rigidbody::set_constraints(RigidbodyConstraints value) {
  // Unlike the velocity and position setters, this does not wake a sleeping body.
  constraints_ = static_cast<int>(value);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::set_position(Vector3 value) {
  if (!AcceptForce(value, "Rigidbody.position")) return;
  transform()->set_position(value);
  WakeUp();
}
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::set_rotation(Quaternion value) {
  transform()->set_rotation(value.normalized());
  WakeUp();
}

bool Rigidbody::AcceptForce(Vector3 v, const char* what) const {
  if (IsFinite(v)) return true;
  Log::Error(std::string(what) + ": not a finite vector; ignored", this);
  return false;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!AcceptForce(force, "Rigidbody.AddForce")) return;
  switch (mode) {
    // The mass is divided out at the time of the call, so a later set_mass does not change what is
    // already collected. With mass 2, a Force of 10 adds 5 while an Acceleration of 10 adds 10.
    case ForceMode::Force: pendingAcceleration_ += force / SafeMass(); break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: pendingVelocityChange_ += force / SafeMass(); break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!AcceptForce(torque, "Rigidbody.AddTorque")) return;
  // Inertia is taken as the mass, as if every body were a unit sphere of matter.
  switch (mode) {
    case ForceMode::Force: pendingAngularAcceleration_ += torque / SafeMass(); break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: pendingAngularChange_ += torque / SafeMass(); break;
    case ForceMode::VelocityChange: pendingAngularChange_ += torque; break;
  }
  WakeUp();
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(explosionForce) || !IsFinite(explosionPosition) ||
      !std::isfinite(explosionRadius) || !std::isfinite(upwardsModifier)) {
    Log::Error("Rigidbody.AddExplosionForce: arguments must be finite; ignored", this);
    return;
  }
  Vector3 centre = worldCenterOfMass();
  // Distance to the nearest point of the body's colliders, or to its centre without any.
  float distance = Vector3::Distance(centre, explosionPosition);
  for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
    // The search also returns colliders that belong to a child's own body; those must not shorten
    // the distance.
    if (c->attachedRigidbody() != this || !c->isActiveAndEnabled()) continue;
    distance = Mathf::Min(distance, Vector3::Distance(c->ClosestPoint(explosionPosition),
                                                      explosionPosition));
  }
  float radius = std::fabs(explosionRadius);
  // A radius of 0 skips this cut-off and gives full strength below; a negative radius counts by
  // its size.
  if (radius > 0.0f && distance > radius) return;
  // With radius 10 and distance 4 the falloff is 0.6, so a force of 100 pushes with 60.
  float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
  // The direction runs to the centre, although the distance was taken to the nearest collider
  // point. With the blast at the origin, the centre at (2, 0, 0) and upwardsModifier 2, `from` is
  // (0, -2, 0) and the push rises at 45 degrees.
  Vector3 dir = (centre - from).normalized();
  // A squared length this far below 1 means there was no direction to normalise, as when the
  // centre sits on `from`; the push then goes straight up.
  if (dir.sqrMagnitude() < 0.5f) dir = Vector3::up();
  AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 position) {
  if (!AcceptForce(position, "Rigidbody.MovePosition")) return;
  // A second call before the step replaces the target, whereas forces add up.
  movePosition_ = position;
  WakeUp();
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  moveRotation_ = rotation.normalized();
  WakeUp();
}

void Rigidbody::Sleep() {
  sleeping_ = true;
  velocity_ = angularVelocity_ = Vector3::zero();
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  // Restarting the count keeps the time spent still before the wake from counting towards the next
  // sleep.
  stillTime_ = 0.0f;
}

void Rigidbody::Fields(FieldVisitor& v) {
  Component::Fields(v);
  // The visitor gets the members themselves, so a value written through it meets none of the
  // setters' checks. That is why forces are divided by SafeMass() and not by mass_.
  v("mass", mass_);
  v("drag", drag_);
  v("angularDrag", angularDrag_);
  v("useGravity", useGravity_);
  v("isKinematic", isKinematic_);
  v("detectCollisions", detectCollisions_);
  v("constraints", constraints_);
  v("velocity", velocity_);
  v("angularVelocity", angularVelocity_);
}

void Rigidbody::OnEnable() { World::Current().System<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
  // The system is looked up and tested for null, so disabling a body when there is no physics
  // world does nothing.
  if (auto* pw = World::Current().FindSystem<PhysicsWorld>()) pw->RemoveBody(*this);
}

}  // namespace engine
