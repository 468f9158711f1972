// The fixed step of PhysicsWorld: gather the enabled colliders and bodies, move the bodies,
// then turn this step's contacts and overlaps into callbacks.
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/physics/body_solver.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_messages.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_contact.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Counts the ancestors: 0 for a root, 1 for its child. The transform must not be null.
int Depth(const Transform* t) {
  int d = 0;
  for (t = t->parent(); t; t = t->parent()) ++d;
  return d;
}

}  // namespace

// Bodies are gathered first because collider entries and joints refer to them by their index in
// scene.bodies. That order must stay fixed once the indices are handed out.
void PhysicsWorld::Gather(StepScene& scene) const {
  scene.entries.clear();
  scene.bodies.clear();
  scene.joints.clear();
  std::unordered_map<const Rigidbody*, int> bodyIndex;
  std::unordered_map<const Transform*, int> bodyAt;  // the body on each body's own transform
  for (auto& ref : bodies_) {
    Rigidbody* rb = ref.get();
    if (!rb || !rb->isActiveAndEnabled()) continue;
    BodyState b;
    b.body = rb;
    b.transform = rb->transform();
    if (!IsFinite(b.transform->position())) {
      // insert reports true only the first time an ID is added, so a broken body logs once instead
      // of on every step.
      if (reportedBadPose_.insert(rb->GetInstanceID()).second)
        Log::Error("Rigidbody '" + rb->name() + "' has a NaN or infinite position; not simulated",
                   rb);
      // The skipped body gets no index. Its colliders go to the next listed body further up, if
      // there is one, and joints that use it are left out.
      continue;
    }
    b.depth = Depth(b.transform);
    b.startPos = b.pos = b.transform->position();
    b.startRot = b.rot = b.transform->rotation();
    b.vel = rb->velocity();
    b.angVel = rb->angularVelocity();
    b.dynamic = !rb->isKinematic();
    // Kinematic and sleeping bodies stay in the list so that colliders and joints can still refer
    // to them, but they enter the step with zero velocity.
    b.simulated = b.dynamic && !rb->IsSleeping();
    if (!b.simulated) b.vel = b.angVel = Vector3::zero();
    bodyIndex[rb] = static_cast<int>(scene.bodies.size());
    bodyAt.emplace(b.transform, static_cast<int>(scene.bodies.size()));
    scene.bodies.push_back(b);
  }
  scene.entries.reserve(colliders_.size());
  for (auto& ref : colliders_) {
    Collider* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    ColliderEntry e;
    e.collider = c;
    // The nearest body up the hierarchy: every active body is in the table.
    for (const Transform* t = bodyAt.empty() ? nullptr : c->transform(); t; t = t->parent()) {
      auto it = bodyAt.find(t);
      if (it == bodyAt.end()) continue;
      e.body = it->second;
      break;
    }
    // Turning detectCollisions off on the body takes its colliders out of the whole step, triggers
    // included.
    if (e.body >= 0 && !scene.bodies[static_cast<size_t>(e.body)].body->detectCollisions())
      continue;
    e.start = e.shape = c->worldShape();
    e.bounds = e.shape.bounds();
    e.layer = c->gameObject()->layer();
    e.trigger = c->isTrigger();
    auto* cc = dynamic_cast<CharacterController*>(c);
    e.controller = cc != nullptr;
    // A trigger is never solid, and a character controller is solid only while its own
    // detectCollisions is on.
    e.solid = !e.trigger && (!cc || cc->detectCollisions);
    scene.entries.push_back(e);
  }
  for (auto& ref : joints_) {
    Joint* j = ref.get();
    if (!j || !j->isActiveAndEnabled()) continue;
    Rigidbody* own = j->body();
    auto a = own ? bodyIndex.find(own) : bodyIndex.end();
    if (a == bodyIndex.end()) continue;
    Rigidbody* other = j->connectedBody();
    auto b = other ? bodyIndex.find(other) : bodyIndex.end();
    if (other && b == bodyIndex.end()) continue;  // connected to something not simulated
    if (other == own) continue;
    j->ConfigureIfNeeded();
    JointState s;
    s.joint = j;
    s.body = a->second;
    // The offset is the anchor's world position minus the body's position, in world axes. A body
    // at (0, 2, 0) with its anchor at (0, 3, 0) gets (0, 1, 0).
    s.offset =
        j->transform()->TransformPoint(j->anchor()) - scene.bodies[static_cast<size_t>(s.body)].pos;
    if (other) {
      s.connected = b->second;
      s.connectedOffset = other->transform()->TransformPoint(j->connectedAnchor()) -
                          scene.bodies[static_cast<size_t>(s.connected)].pos;
    } else {
      // With no connected body, connectedAnchor is used directly as a world position.
      s.worldPoint = j->connectedAnchor();
    }
    scene.joints.push_back(s);
  }
}

bool PhysicsWorld::Filter(const ColliderEntry& a, const ColliderEntry& b) const {
  // Testing for an empty set first spares the ID lookup when no pairs are ignored.
  return layers_.Collides(a.layer, b.layer) &&
         (ignoredPairs_.empty() || !GetIgnoreCollision(*a.collider, *b.collider));
}

void PhysicsWorld::FindTriggerPairs(const StepScene& scene, std::vector<TrackedPair>& pairs) const {
  // A trigger reports a collider only when one of the two can move: a rigidbody's collider or
  // a character controller.
  const auto& entries = scene.entries;
  auto mover = [](const ColliderEntry& e) { return e.body >= 0 || e.controller; };
  auto owns = [](const ColliderEntry& controller, const ColliderEntry& other) {
    return controller.controller &&
           other.collider->transform()->IsChildOf(controller.collider->transform());
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    const ColliderEntry& e = entries[i];
    if (!mover(e)) continue;
    for (size_t j = 0; j < entries.size(); ++j) {
      const ColliderEntry& f = entries[j];
      // Two movers would meet twice, once from each side, so only the later index is taken. A
      // non-mover never leads the outer loop and must be accepted at either index. With movers 0
      // and 2 and non-mover 1, the pairs tried are 0-1, 0-2 and 2-1.
      if (j == i || (mover(f) && j < i)) continue;
      if (!e.trigger && !f.trigger) continue;
      // Colliders of one body do not trigger each other. The check for a valid index keeps entries
      // without a body from counting as one body.
      if (e.body >= 0 && e.body == f.body) continue;
      // A controller does not trigger with colliders in its own hierarchy, whichever of the two
      // leads the pair.
      if (owns(e, f) || owns(f, e)) continue;
      if (!e.bounds.Intersects(f.bounds) || !Filter(e, f)) continue;
      if (!Overlaps(e.shape, f.shape)) continue;
      TrackedPair p;
      p.a = e.collider;
      p.b = f.collider;
      pairs.push_back(std::move(p));
    }
  }
}

void PhysicsWorld::FixedStep() {
  if (shutDown_) return;
  Prune();
  float dt = static_cast<float>(World::Current().time().fixedDeltaTime);
  // This is shared storage, and a step run from inside a callback refills it. Everything that
  // reads the scene must therefore finish before Deliver is called.
  StepScene& scene = stepRoom_;
  Gather(scene);
  StepLists lists = std::move(stepLists_);
  BodySolver solver(
      scene, [this](const ColliderEntry& a, const ColliderEntry& b) { return Filter(a, b); });
  solver.Step(dt, gravity_, lists.touches);

  for (const BodyContact& t : lists.touches) {
    TrackedPair p;
    p.a = t.a;
    p.b = t.b;
    p.touch = t;
    lists.solid.push_back(std::move(p));
  }
  // A sleeping body is not tested; its contacts stay as they were, without stay events.
  auto asleep = [](const TrackedPair& p) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    // A destroyed or disabled side cannot hold a contact, so sleep is no reason to keep the pair.
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return false;
    Rigidbody* ra = a->attachedRigidbody();
    Rigidbody* rb = b->attachedRigidbody();
    // An awake body on either side was tested, so its missing contact is a real parting.
    auto awake = [](Rigidbody* r) { return r && !r->isKinematic() && !r->IsSleeping(); };
    auto sleeping = [](Rigidbody* r) { return r && r->IsSleeping(); };
    // A sleeping crate on a floor without a body keeps its contact. If an awake crate leaves a
    // sleeping one, the pair is not kept, because the awake body was tested.
    return !awake(ra) && !awake(rb) && (sleeping(ra) || sleeping(rb));
  };
  // Both trackers are updated before any callback runs, so Deliver can ask them whether a pair
  // still stands.
  collisions_.Update(lists.solid, lists.hitEvents, asleep);
  FindTriggerPairs(scene, lists.overlaps);
  // No sleep test is needed here: FindTriggerPairs also checks the colliders of sleeping bodies.
  triggers_.Update(lists.overlaps, lists.triggerEvents);
  Deliver(lists.triggerEvents, true);
  Deliver(lists.hitEvents, false);
  lists.touches.clear();
  lists.hitEvents.clear();
  lists.triggerEvents.clear();
  // Hands the capacity to the next step, replacing whatever a nested step stored meanwhile.
  stepLists_ = std::move(lists);
}

void PhysicsWorld::Deliver(const std::vector<PairEvent>& events, bool trigger) {
  const ContactTracker& tracker = trigger ? triggers_ : collisions_;
  // The callbacks may step the world or remove colliders, so the events must lie in a list that
  // such calls cannot touch. Both callers pass lists they hold locally.
  for (const PairEvent& e : events) {
    // An exit goes out without this check, since its pair has already ended and one of its
    // colliders may be gone.
    if (e.phase != PairPhase::Exit) {
      // An earlier callback may have ended the pair already (it then got its exit).
      Collider* a = e.pair.a.get();
      Collider* b = e.pair.b.get();
      if (!a || !b || !tracker.Has(*a, *b)) continue;
    }
    DeliverPairEvent(e, trigger);
  }
}

}  // namespace engine
