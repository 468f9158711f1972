#include "engine/physics/controller_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_contact.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {
// Contact normals with more vertical than this (up or down) touch above or below, not beside.
constexpr float kLevel = 0.05f;
// An edge is stood on only when it pushes up at least this much; flatter it acts as a wall.
constexpr float kEdgeUp = 0.3f;
}  // namespace

ControllerMotion::ControllerMotion(const CharacterController& cc, const PhysicsWorld& world,
                                   Vector3 motion, Buffers reuse)
    : motion_(motion), obstacles_(std::move(reuse.obstacles)), hits_(std::move(reuse.hits)) {
  obstacles_.clear();
  hits_.clear();
  start_ = pos_ = cc.transform()->position();
  WorldShape shape = cc.worldShape();
  offset_ = shape.center - start_;
  core_ = (shape.b - shape.a).magnitude() * 0.5f;
  radius_ = shape.radius;
  walkCos_ = Mathf::Max(std::cos(cc.slopeLimit() * Mathf::Deg2Rad), kLevel);
  stepOffset_ = cc.stepOffset();
  skin_ = cc.skinWidth();
  Gather(cc, world);
}

void ControllerMotion::Gather(const CharacterController& cc, const PhysicsWorld& world) {
  // Only what the capsule can reach during this move is worth testing at every step.
  Bounds reach = CapsuleAt(start_).bounds();
  reach.Expand((motion_.magnitude() + stepOffset_ + skin_ + 0.05f) * 2.0f);
  for (const Ref<Collider>& ref : world.colliderRefs()) {
    Collider* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || c == &cc || c->isTrigger()) continue;
    if (auto* other = dynamic_cast<CharacterController*>(c); other && !other->detectCollisions)
      continue;
    if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->detectCollisions()) continue;
    if (!world.CanCollide(cc, *c)) continue;
    WorldShape shape = c->worldShape();
    Bounds bounds = shape.bounds();
    if (!reach.Intersects(bounds)) continue;
    obstacles_.push_back({c, shape, bounds});
  }
}

WorldShape ControllerMotion::CapsuleAt(Vector3 pos) const {
  Vector3 c = pos + offset_;
  return WorldShape::Capsule(c - Vector3::up() * core_, c + Vector3::up() * core_, radius_);
}

void ControllerMotion::Run(bool wasGrounded) {
  const Vector3 up = Vector3::up();
  Vector3 side(motion_.x, 0.0f, motion_.z);
  bool moving = side.sqrMagnitude() > 1e-12f;
  float vy = motion_.y;
  bool stepping = wasGrounded && moving && stepOffset_ > 0.0f;
  Saved before = Save();

  float rise = (stepping ? stepOffset_ : 0.0f) + Mathf::Max(vy, 0.0f);
  if (rise > 0.0f) Sweep(up * rise, Pass::Up, vy > 0.0f);
  float stepPart = stepping ? Mathf::Clamp(pos_.y - before.pos.y, 0.0f, stepOffset_) : 0.0f;
  if (moving) Sweep(side, Pass::Side, true);
  walkableBelow_ = false;
  Sweep(-up * (stepPart + Mathf::Max(-vy, 0.0f)), Pass::Down, true);

  // The raise must end on walkable ground; a step onto a steep face would let the controller
  // climb what slopeLimit forbids, so the move is made again without it.
  if (stepPart > 0.0f && !walkableBelow_ && pos_.y > before.pos.y + 1e-4f) {
    Restore(before);
    if (vy > 0.0f) Sweep(up * vy, Pass::Up, true);
    Sweep(side, Pass::Side, true);
    if (vy < 0.0f) Sweep(up * vy, Pass::Down, true);
  }

  // Walking down a slope or off a low step: ground within reach keeps the controller on it.
  if (wasGrounded && vy <= 0.0f && !HasFlag(flags_, CollisionFlags::Below)) {
    Saved keep = Save();
    Sweep(-up * (stepOffset_ + skin_), Pass::Down, true);
    if (!HasFlag(flags_, CollisionFlags::Below)) Restore(keep);
  }
}

void ControllerMotion::Restore(const Saved& s) {
  pos_ = s.pos;
  flags_ = s.flags;
  hits_.resize(s.hits);
  moved_ = s.moved;
}

bool ControllerMotion::Walkable(const WorldShape& shape, Vector3 point, Vector3 normal) const {
  if (normal.y >= walkCos_) return true;
  // On a box's edge the contact normal is rounded; what counts is the face it leads onto, so
  // the top edge of a step is ground while a steep face stays a wall.
  if (shape.kind != WorldShape::Kind::Box || normal.y < kEdgeUp) return false;
  Vector3 local = shape.ToLocal(point);
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(local[i]) < shape.half[i] - 1e-4f) continue;
    Vector3 face = shape.axis[i] * (local[i] > 0.0f ? 1.0f : -1.0f);
    if (face.y >= walkCos_) return true;
  }
  return false;
}

void ControllerMotion::Sweep(Vector3 delta, Pass pass, bool record) {
  float length = delta.magnitude();
  if (!(length > 1e-7f)) return;
  float maxStep = Mathf::Max(radius_ * 0.5f, 0.005f);
  int steps = static_cast<int>(Mathf::Min(std::ceil(length / maxStep), 1024.0f));
  steps = std::max(steps, 1);
  Vector3 piece = delta / static_cast<float>(steps);
  float pieceLength = length / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    pos_ += piece;
    if (record) moved_ += pieceLength;
    Resolve(pass, record);
  }
}

void ControllerMotion::Resolve(Pass pass, bool record) {
  const Vector3 up = Vector3::up();
  for (int iteration = 0; iteration < 4; ++iteration) {
    bool pushed = false;
    for (const Obstacle& o : obstacles_) {
      WorldShape capsule = CapsuleAt(pos_);
      if (!capsule.bounds().Intersects(o.bounds)) continue;
      auto contact = Penetrate(capsule, o.shape);
      if (!contact || contact->depth <= 1e-6f) continue;
      Vector3 n = contact->normal;
      float depth = contact->depth;
      bool walkable = Walkable(o.shape, contact->point, n);
      Vector3 push;
      if (walkable) {
        // Walkable ground: straight up, so standing on a slope does not slide.
        push = up * (depth / n.y);
      } else if (n.y > kLevel && pass != Pass::Down) {
        // Too steep to climb: it stops the controller like a wall.
        Vector3 h(n.x, 0.0f, n.z);
        float hl = h.magnitude();
        push = h * (depth / (hl * hl));
      } else {
        push = n * depth;
      }
      pos_ += push;
      pushed = true;
      if (walkable) walkableBelow_ = true;
      if (!record) continue;
      flags_ |= n.y > kLevel ? CollisionFlags::Below
                             : (n.y < -kLevel ? CollisionFlags::Above : CollisionFlags::Sides);
      bool known = std::any_of(hits_.begin(), hits_.end(),
                               [&](const Hit& h) { return h.collider == o.collider; });
      if (!known) hits_.push_back({o.collider, contact->point, n, moved_});
    }
    if (!pushed) break;
  }
}

}  // namespace engine
