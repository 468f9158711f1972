#pragma once
#include <vector>

#include "engine/physics/collision_flags.h"
#include "engine/physics/world_shape.h"

namespace engine {

class CharacterController;
class Collider;
class PhysicsWorld;

// One Move of a character controller: the capsule is carried in steps shorter than half its
// radius and pushed out of every solid collider it enters, in three passes (up by the step
// offset, across, down again), then snapped to ground within reach when it was grounded.
class ControllerMotion {
 public:
  struct Hit {
    Collider* collider = nullptr;
    Vector3 point, normal;
    float moved = 0.0f;
  };

  struct Obstacle;
  // Room kept from one move to the next, so that a move allocates nothing.
  struct Buffers {
    std::vector<Obstacle> obstacles;
    std::vector<Hit> hits;
  };

  ControllerMotion(const CharacterController& controller, const PhysicsWorld& world, Vector3 motion,
                   Buffers reuse = {});
  // Hands the room back for the next move.
  Buffers TakeBuffers() { return {std::move(obstacles_), std::move(hits_)}; }

  void Run(bool wasGrounded);

  Vector3 start() const { return start_; }
  Vector3 position() const { return pos_; }
  CollisionFlags flags() const { return flags_; }
  const std::vector<Hit>& hits() const { return hits_; }

 private:
  enum class Pass { Up, Side, Down };

 public:
  struct Obstacle {
    Collider* collider;
    WorldShape shape;
    Bounds bounds;
  };

 private:
  struct Saved {
    Vector3 pos;
    CollisionFlags flags;
    size_t hits;
    float moved;
  };
  Saved Save() const { return {pos_, flags_, hits_.size(), moved_}; }
  void Restore(const Saved& s);
  void Sweep(Vector3 delta, Pass pass, bool record);
  void Resolve(Pass pass, bool record);
  WorldShape CapsuleAt(Vector3 pos) const;
  bool Walkable(const WorldShape& shape, Vector3 point, Vector3 normal) const;
  void Gather(const CharacterController& controller, const PhysicsWorld& world);

  Vector3 motion_;
  Vector3 start_, pos_;
  Vector3 offset_;  // capsule centre minus the transform's position
  float core_ = 0.0f;
  float radius_ = 0.0f;
  float walkCos_ = 0.7071f;
  float stepOffset_ = 0.0f;
  float skin_ = 0.0f;
  float moved_ = 0.0f;
  bool walkableBelow_ = false;  // some contact below during the current pass was walkable
  CollisionFlags flags_ = CollisionFlags::None;
  std::vector<Obstacle> obstacles_;
  std::vector<Hit> hits_;
};

}  // namespace engine
