/*
 * Holds a world's physics settings and its registered colliders, bodies and joints. Registration
 * order is kept, and queries and the fixed step scan in that order. The layer matrix and the
 * ignored pairs decide together which colliders may meet. Removing a collider ends its pairs at
 * once and delivers their exits without waiting for a step, unless the world has shut down.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A second entry would make the same object be gathered twice in a step, so a repeated add does
// nothing.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  for (auto& r : list)
    if (r.get() == &item) return;
  list.emplace_back(&item);
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, const T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return r.get() == &item || !r.get(); });
}

std::pair<int, int> IdPair(const Collider& a, const Collider& b) {
  // Ordering the IDs makes the pair the same whichever collider comes first: 9 and 4 give {4, 9},
  // as do 4 and 9.
  int x = a.GetInstanceID(), y = b.GetInstanceID();
  return {std::min(x, y), std::max(x, y)};
}

}  // namespace

// ---- settings ----

void PhysicsWorld::set_gravity(Vector3 value) {
  if (!IsFinite(value)) {
    Log::Error("Physics.gravity must be a finite vector; kept the old value");
    return;
  }
  gravity_ = value;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!LayerCollisionMatrix::IsValidLayer(a) || !LayerCollisionMatrix::IsValidLayer(b)) {
    Log::Error("Physics.IgnoreLayerCollision: layers must be between 0 and 31 (got " +
               std::to_string(a) + ", " + std::to_string(b) + ")");
    return;
  }
  layers_.SetIgnore(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !layers_.Collides(a, b); }

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  // The pair is stored by instance ID, so it holds no ref to either collider.
  if (ignore) ignoredPairs_.insert(IdPair(a, b));
  else ignoredPairs_.erase(IdPair(a, b));
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return ignoredPairs_.count(IdPair(a, b)) != 0;
}

bool PhysicsWorld::CanCollide(const Collider& a, const Collider& b) const {
  return layers_.Collides(a.gameObject()->layer(), b.gameObject()->layer()) &&
         (ignoredPairs_.empty() || !GetIgnoreCollision(a, b));
}

// An explicit choice by the caller overrides the world's setting, which decides only for
// UseGlobal.
bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
  switch (q) {
    case QueryTriggerInteraction::Collide: return true;
    case QueryTriggerInteraction::Ignore: return false;
    case QueryTriggerInteraction::UseGlobal: break;
  }
  return queriesHitTriggers_;
}

// ---- membership ----

void PhysicsWorld::AddCollider(Collider& c) { AddOnce(colliders_, c); }

void PhysicsWorld::RemoveCollider(Collider& c) {
  // The collider leaves the list before any callback runs, so a query or step made from inside one
  // no longer finds it.
  RemoveFrom(colliders_, c);
  std::vector<PairEvent> trig = TakeEventList();
  std::vector<PairEvent> hits = TakeEventList();
  // Both trackers drop the collider's pairs before the first delivery. A nested call then sees
  // them as ended and does not report them again.
  triggers_.Remove(c, trig);
  collisions_.Remove(c, hits);
  if (!shutDown_) {
    // Whatever rested on the collider must fall now.
    for (const PairEvent& e : hits)
      for (Collider* side : {e.pair.a.get(), e.pair.b.get()})
        if (side && side != &c)
          if (Rigidbody* rb = side->attachedRigidbody()) rb->WakeUp();
    Deliver(trig, true);
    Deliver(hits, false);
  }
  GiveBackEventList(std::move(trig));
  GiveBackEventList(std::move(hits));
}

std::vector<PairEvent> PhysicsWorld::TakeEventList() {
  if (spareEventLists_.empty()) return {};
  std::vector<PairEvent> list = std::move(spareEventLists_.back());
  spareEventLists_.pop_back();
  return list;
}

void PhysicsWorld::GiveBackEventList(std::vector<PairEvent> list) {
  // Clearing drops the refs held by the events but keeps the capacity for the next removal.
  list.clear();
  spareEventLists_.push_back(std::move(list));
}

void PhysicsWorld::AddBody(Rigidbody& b) { AddOnce(bodies_, b); }
void PhysicsWorld::RemoveBody(Rigidbody& b) { RemoveFrom(bodies_, b); }
void PhysicsWorld::AddJoint(Joint& j) { AddOnce(joints_, j); }
void PhysicsWorld::RemoveJoint(Joint& j) { RemoveFrom(joints_, j); }

// Returns a copy, so registering or removing colliders does not disturb a caller that is walking
// it.
std::vector<Collider*> PhysicsWorld::Colliders() const {
  std::vector<Collider*> out;
  out.reserve(colliders_.size());
  for (auto& r : colliders_)
    if (Collider* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

// Drops refs whose object is gone. FixedStep runs this before gathering, so the lists do not fill
// up with dead entries.
void PhysicsWorld::Prune() {
  std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r.get(); });
  std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return !r.get(); });
  std::erase_if(joints_, [](const Ref<Joint>& r) { return !r.get(); });
}

void PhysicsWorld::Shutdown() {
  // From here on FixedStep returns at once and RemoveCollider sends no exits or wake-ups. The
  // pairs cleared below end without callbacks too.
  shutDown_ = true;
  triggers_.Clear();
  collisions_.Clear();
}

}  // namespace engine
