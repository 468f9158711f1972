#pragma once
#include <optional>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/rigidbody_constraints.h"
#include "engine/scene/component.h"

namespace engine {

// A body the physics world moves in its fixed step: gravity, forces, drag, contacts with solid
// colliders and joints. Its colliders are those on its object and on children without a body of
// their own. The centre of mass is the object's origin; contacts push and stop the body but do
// not spin it.
class Rigidbody : public Component {
  ENGINE_OBJECT(Rigidbody, Component)

  float mass() const { return mass_; }
  void set_mass(float value);
  Vector3 velocity() const { return velocity_; }
  void set_velocity(Vector3 value);
  // Radians per second.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void set_angularVelocity(Vector3 value);
  float drag() const { return drag_; }
  void set_drag(float value);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float value);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void set_maxAngularVelocity(float value);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool value) { useGravity_ = value; }
  // A kinematic body is moved by its transform or MovePosition only, and pushes dynamic ones.
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool value);
  // Off: the body's colliders take part in no contact and no trigger.
  bool detectCollisions() const { return detectCollisions_; }
  void set_detectCollisions(bool value) { detectCollisions_ = value; }
  RigidbodyConstraints constraints() const { return static_cast<RigidbodyConstraints>(constraints_); }
  void set_constraints(RigidbodyConstraints value);
  // Below this kinetic energy per unit mass for a while, the body falls asleep.
  float sleepThreshold() const { return sleepThreshold_; }
  void set_sleepThreshold(float value);

  // The placement, read from and written to the transform at once.
  Vector3 position() const;
  void set_position(Vector3 value);
  Quaternion rotation() const;
  void set_rotation(Quaternion value);
  Vector3 worldCenterOfMass() const { return position(); }

  // Forces are collected and applied in the next fixed step.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `explosionPosition` that fades linearly to nothing at `explosionRadius`
  // (a radius of 0 reaches everywhere at full strength). The distance is measured to the
  // body's nearest collider point; `upwardsModifier` lowers the apparent centre of the blast so
  // the push lifts.
  void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
  // Moves the body in the next fixed step; a kinematic body gets the velocity of the move.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const { return sleeping_; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class BodySolver;
  bool AcceptForce(Vector3 v, const char* what) const;
  // Content may carry a bad mass; the simulation then uses 1.
  float SafeMass() const { return mass_ > 0.0f && mass_ < 1e30f ? mass_ : 1.0f; }

  float mass_ = 1.0f;
  Vector3 velocity_, angularVelocity_;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  int constraints_ = 0;
  float sleepThreshold_ = 0.005f;

  // Collected until the next fixed step.
  Vector3 pendingAcceleration_, pendingVelocityChange_;
  Vector3 pendingAngularAcceleration_, pendingAngularChange_;
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  bool sleeping_ = false;
  float stillTime_ = 0.0f;
};

}  // namespace engine
