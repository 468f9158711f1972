/*
 * Turns pair events and controller hits into component callbacks. DeliverPairEvent picks the
 * callback from the phase, CallSide chooses the objects on each side, and CallEach runs the call
 * on their components through World::SafeCall. A callback may change the scene, so the receiver is
 * checked again before each component.
 */
#include "engine/physics/physics_messages.h"

#include <functional>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/controller_collider_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

bool CanReceive(const GameObject* go) {
  return IsAlive(go) && !go->IsDestroying() && go->activeInHierarchy();
}

void CallEach(GameObject* go, const char* what, const std::function<void(Component&)>& call) {
  if (!CanReceive(go)) return;
  // A callback may add or destroy components; walk a snapshot and skip the dead. Snapshots
  // come from a pool (a callback may deliver again), so a steady frame allocates none.
  thread_local std::vector<std::vector<Ref<Component>>> spare;
  // The list is moved out of the pool rather than referenced in it, because a nested delivery may
  // push to the pool and reallocate it.
  std::vector<Ref<Component>> targets;
  if (!spare.empty()) {
    targets = std::move(spare.back());
    spare.pop_back();
  }
  for (auto& c : go->components()) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.get();
    if (!c || c->IsDestroying() || !CanReceive(go)) continue;
    World::SafeCall(c, what, [&] { call(*c); });
  }
  // Emptied before it goes back, so the pool keeps the capacity but no refs to components.
  targets.clear();
  spare.push_back(std::move(targets));
}

void CallSide(Collider* self, const char* what, const std::function<void(Component&)>& call) {
  if (!self) return;
  GameObject* own = self->gameObject();
  Rigidbody* rb = self->attachedRigidbody();
  GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
  CallEach(own, what, call);
  // Without the comparison, a collider on the rigidbody's own object would get each call twice.
  if (bodyObject && bodyObject != own) CallEach(bodyObject, what, call);
}

// Builds the collision as self sees it, so the fields describe the other side. With a null other,
// the collider is null and the body, transform and object are left unset.
Collision CollisionFor(Collider* self, Collider* other, const TrackedPair& pair, bool withContact) {
  Collision col;
  col.collider = other;
  if (other) {
    Rigidbody* rb = other->attachedRigidbody();
    col.rigidbody = rb;
    col.transform = rb ? rb->transform() : other->transform();
    col.gameObject = other->gameObject();
  }
  if (!withContact) return col;
  const BodyContact& t = pair.touch;
  // The touch is stored once, as seen from t.a, so its directed values flip for the other side. A
  // normal of (0, 1, 0) is passed on as it is to t.a and as (0, -1, 0) to its partner.
  float sign = t.a == self ? 1.0f : -1.0f;
  ContactPoint cp;
  cp.point = t.point;
  cp.normal = t.normal * sign;
  // Penetration reads as negative separation: a depth of 0.02 gives -0.02.
  cp.separation = -t.depth;
  cp.thisCollider = self;
  cp.otherCollider = other;
  col.contacts.push_back(cp);
  col.impulse = t.impulse * sign;
  col.relativeVelocity = t.relativeVelocity * sign;
  return col;
}

}  // namespace

void DeliverPairEvent(const PairEvent& event, bool trigger) {
  // On an exit either ref may read null. CallSide then skips that side, while the surviving side
  // is still told, with a null other.
  Collider* a = event.pair.a.get();
  Collider* b = event.pair.b.get();
  if (trigger) {
    switch (event.phase) {
      case PairPhase::Enter:
        CallSide(a, "OnTriggerEnter", [b](Component& c) { c.OnTriggerEnter(b); });
        CallSide(b, "OnTriggerEnter", [a](Component& c) { c.OnTriggerEnter(a); });
        break;
      case PairPhase::Stay:
        CallSide(a, "OnTriggerStay", [b](Component& c) { c.OnTriggerStay(b); });
        CallSide(b, "OnTriggerStay", [a](Component& c) { c.OnTriggerStay(a); });
        break;
      case PairPhase::Exit:
        CallSide(a, "OnTriggerExit", [b](Component& c) { c.OnTriggerExit(b); });
        CallSide(b, "OnTriggerExit", [a](Component& c) { c.OnTriggerExit(a); });
        break;
    }
    return;
  }
  // An exit has no current touch, so its collision carries no contact points, impulse or relative
  // velocity.
  bool contact = event.phase != PairPhase::Exit;
  Collision forA = CollisionFor(a, b, event.pair, contact);
  Collision forB = CollisionFor(b, a, event.pair, contact);
  switch (event.phase) {
    case PairPhase::Enter:
      CallSide(a, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forA); });
      CallSide(b, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forB); });
      break;
    case PairPhase::Stay:
      CallSide(a, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(forA); });
      CallSide(b, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(forB); });
      break;
    case PairPhase::Exit:
      CallSide(a, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(forA); });
      CallSide(b, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(forB); });
      break;
  }
}

void DeliverControllerHit(CharacterController& controller, const ControllerColliderHit& hit) {
  CallEach(controller.gameObject(), "OnControllerColliderHit",
           [&hit](Component& c) { c.OnControllerColliderHit(hit); });
}

}  // namespace engine
