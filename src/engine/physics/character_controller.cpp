/*
 * Moves an upright capsule through the world on request and reports what it touched. Move hands
 * the path to a ControllerMotion, writes the resulting position to the transform, stores flags,
 * grounded state and velocity, and only then sends the hit callbacks, so these see the finished
 * move. SimpleMove builds on Move and adds a fall velocity kept between calls. The grounded state
 * of one move is an input to the next.
 */
#include "engine/physics/character_controller.h"

#include <cmath>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/controller_collider_hit.h"
#include "engine/physics/controller_motion.h"
#include "engine/physics/physics_messages.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {

ENGINE_REGISTER(CharacterController);

void CharacterController::set_radius(float value) {
  if (AcceptLength(value, "CharacterController.radius", this)) radius_ = value;
}
void CharacterController::set_height(float value) {
  if (AcceptLength(value, "CharacterController.height", this)) height_ = value;
}
void CharacterController::set_center(Vector3 value) {
  if (AcceptVector(value, "CharacterController.center", this)) center_ = value;
}
void CharacterController::set_slopeLimit(float value) {
  if (!AcceptLength(value, "CharacterController.slopeLimit", this)) return;
  // Larger limits are accepted but cut to 90, so 120 is stored as 90.
  slopeLimit_ = Mathf::Min(value, 90.0f);
}
void CharacterController::set_stepOffset(float value) {
  if (AcceptLength(value, "CharacterController.stepOffset", this)) stepOffset_ = value;
}
void CharacterController::set_skinWidth(float value) {
  if (AcceptLength(value, "CharacterController.skinWidth", this)) skinWidth_ = value;
}
void CharacterController::set_minMoveDistance(float value) {
  if (AcceptLength(value, "CharacterController.minMoveDistance", this)) minMoveDistance_ = value;
}

WorldShape CharacterController::BuildShape(const Placement& p) const {
  // Always upright: the transform's rotation does not tip the capsule.
  Vector3 scale = p.Size();
  float r = std::fabs(FiniteOr(radius_, 0.0f)) * Mathf::Max(scale.x, scale.z);
  float halfHeight = std::fabs(FiniteOr(height_, 0.0f)) * 0.5f * scale.y;
  // Never below zero: a capsule shorter than its two caps becomes a sphere of radius r.
  float core = Mathf::Max(halfHeight - r, 0.0f);
  Vector3 c = p.Point(IsFinite(center_) ? center_ : Vector3::zero());
  return WorldShape::Capsule(c - Vector3::up() * core, c + Vector3::up() * core, r);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!isActiveAndEnabled()) {
    Log::Error("CharacterController.Move called on a disabled or inactive controller", this);
    return CollisionFlags::None;
  }
  if (!IsFinite(motion)) {
    Log::Error("CharacterController.Move: the motion is not a finite vector; not moved", this);
    return CollisionFlags::None;
  }
  // The move still runs with zero motion, so the flags and the grounded state are refreshed even
  // when standing still.
  if (motion.magnitude() < minMoveDistance_) motion = Vector3::zero();

  PhysicsWorld& world = World::Current().System<PhysicsWorld>();
  // Lends the kept buffers to this move to save allocations; they come back through TakeBuffers
  // below.
  ControllerMotion m(*this, world, motion, std::move(motionRoom_));
  m.Run(grounded_);
  transform()->set_position(m.position());
  flags_ = m.flags();
  grounded_ = HasFlag(flags_, CollisionFlags::Below);
  float dt = Time::deltaTime();
  // Taken from the distance really covered, so a controller stopped by a wall reports no speed
  // into it. A frame with no time gives zero instead of a division by zero.
  velocity_ = dt > 0.0f ? (m.position() - m.start()) / dt : Vector3::zero();

  // Handles first: a callback may destroy what a later hit names. The list keeps its room
  // for the next move (a move made from a callback finds none and makes its own).
  std::vector<ControllerColliderHit> hits = std::move(hitRoom_);
  hits.clear();
  Vector3 direction = motion.normalized();
  for (const ControllerMotion::Hit& h : m.hits()) {
    ControllerColliderHit hit;
    hit.controller = this;
    hit.collider = h.collider;
    Rigidbody* rb = h.collider->attachedRigidbody();
    hit.rigidbody = rb;
    hit.gameObject = h.collider->gameObject();
    hit.transform = h.collider->transform();
    hit.point = h.point;
    hit.normal = h.normal;
    hit.moveDirection = direction;
    hit.moveLength = h.moved;
    hits.push_back(hit);
  }
  // Comes after the loop, which still reads the hits of m, and before the callbacks, so a nested
  // Move can use the buffers.
  motionRoom_ = m.TakeBuffers();
  // A callback may destroy this controller too, so the handle is tested before each delivery and
  // before the list is stored back.
  Ref<CharacterController> self(this);
  for (const ControllerColliderHit& hit : hits) {
    if (!self || !hit.collider) continue;
    DeliverControllerHit(*this, hit);
  }
  if (self) {
    hits.clear();
    hitRoom_ = std::move(hits);
  }
  return flags_;
}

// Adds gravity to the fall velocity first and then moves by it: with gravity -9.81 and dt 0.02 the
// first frame off the ground falls at -0.1962 and drops about 0.0039 units. A speed that is not
// finite moves nothing and returns the last known state.
bool CharacterController::SimpleMove(Vector3 speed) {
  if (!IsFinite(speed)) {
    Log::Error("CharacterController.SimpleMove: the speed is not a finite vector", this);
    return grounded_;
  }
  float dt = Time::deltaTime();
  // Without this reset the fall speed would keep growing while standing, and stepping off a ledge
  // would start with a plunge.
  if (grounded_) fallVelocity_ = Vector3::zero();
  fallVelocity_ += World::Current().System<PhysicsWorld>().gravity() * dt;
  Move(Vector3(speed.x, 0.0f, speed.z) * dt + fallVelocity_ * dt);
  // Landing in this very move ends the fall as well.
  if (grounded_) fallVelocity_ = Vector3::zero();
  return grounded_;
}

void CharacterController::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("radius", radius_);
  v("height", height_);
  v("center", center_);
  v("slopeLimit", slopeLimit_);
  v("stepOffset", stepOffset_);
  v("skinWidth", skinWidth_);
  v("minMoveDistance", minMoveDistance_);
  v("detectCollisions", detectCollisions);
}

}  // namespace engine
