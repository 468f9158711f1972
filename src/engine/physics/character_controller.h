#pragma once
#include <vector>
#include "engine/physics/collider.h"

#include "engine/physics/collision_flags.h"
#include "engine/physics/controller_collider_hit.h"
#include "engine/physics/controller_motion.h"

namespace engine {

// An upright capsule moved by code, not by forces. Move pushes it through the solid colliders
// it may collide with (layer matrix respected), sliding along walls, climbing steps up to
// stepOffset and slopes up to slopeLimit, and keeping it on the ground when walking down.
// Triggers never stop it. Teleport by setting the transform's position.
class CharacterController : public Collider {
  ENGINE_OBJECT(CharacterController, Collider)

  float radius() const { return radius_; }
  void set_radius(float value);
  // End to end, caps included.
  float height() const { return height_; }
  void set_height(float value);
  Vector3 center() const { return center_; }
  void set_center(Vector3 value);
  // Degrees from level; steeper surfaces act as walls.
  float slopeLimit() const { return slopeLimit_; }
  void set_slopeLimit(float value);
  float stepOffset() const { return stepOffset_; }
  void set_stepOffset(float value);
  // How far below the feet ground still counts when walking off a slope or a step.
  float skinWidth() const { return skinWidth_; }
  void set_skinWidth(float value);
  // Moves shorter than this count as no move.
  float minMoveDistance() const { return minMoveDistance_; }
  void set_minMoveDistance(float value);
  // Off: rigidbodies and other controllers pass through this one.
  bool detectCollisions = true;

  // Moves by `motion` (world units) and reports where it touched. OnControllerColliderHit goes
  // to this object's components once per collider touched, after the move.
  CollisionFlags Move(Vector3 motion);
  // Moves at `speed` (units per second, y ignored) for this frame with gravity; true when
  // grounded afterwards.
  bool SimpleMove(Vector3 speed);

  // Touching something below at the end of the last Move.
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  // The last Move's displacement over the frame's delta time.
  Vector3 velocity() const { return velocity_; }

  WorldShape BuildShape(const Placement& placement) const override;
  void Fields(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Vector3 center_;
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;

  ControllerMotion::Buffers motionRoom_;
  std::vector<ControllerColliderHit> hitRoom_;
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_;
  Vector3 fallVelocity_;
};

}  // namespace engine
