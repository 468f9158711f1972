#pragma once
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody;

// Holds the anchor of this object's rigidbody on the connected body's anchor (or on a fixed
// world point without a connected body). The solver corrects positions and shares velocities,
// so jointed bodies move as one piece; it does not turn them.
class Joint : public Component {
  ENGINE_OBJECT(Joint, Component)

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void set_connectedBody(Rigidbody* body);
  // In this body's local space.
  Vector3 anchor() const { return anchor_; }
  void set_anchor(Vector3 value);
  // In the connected body's local space, or world space without one.
  Vector3 connectedAnchor() const { return connectedAnchor_; }
  void set_connectedAnchor(Vector3 value);
  // On: the connected anchor is taken from the pose at the first step, so the bodies keep the
  // distance they start with.
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void set_autoConfigureConnectedAnchor(bool value);
  // Whether the two bodies' colliders still collide with each other.
  bool enableCollision = false;

  // The rigidbody on this object, or null.
  Rigidbody* body() const;
  // Fixes the connected anchor when it is configured automatically and not yet set.
  void ConfigureIfNeeded();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_;
  Vector3 connectedAnchor_;
  bool autoConfigure_ = true;
  bool configured_ = false;
  mutable bool warnedNoBody_ = false;
};

}  // namespace engine
