/*
 * Builds the small scenes that physics tests share and records what the engine reports back. The
 * Make helpers return the collider, from which a test reaches the game object to add a Rigidbody,
 * a layer or a ContactLog. ContactLog turns callbacks into strings for Count to match, and
 * PhysicsTest advances time in fixed steps so that falls and speeds can be worked out by hand.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/controller_collider_hit.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace physics_test {

using namespace engine;

// The position is the centre: height 1 at y -0.5 puts the top face at y 0.
inline BoxCollider* MakeBox(const std::string& name, Vector3 position, Vector3 size,
                            Quaternion rotation = Quaternion::identity()) {
  GameObject* go = GameObject::New(name);
  go->transform()->SetPositionAndRotation(position, rotation);
  auto* box = go->AddComponent<BoxCollider>();
  box->set_size(size);
  return box;
}

inline SphereCollider* MakeSphere(const std::string& name, Vector3 position, float radius) {
  GameObject* go = GameObject::New(name);
  go->transform()->set_position(position);
  auto* s = go->AddComponent<SphereCollider>();
  s->set_radius(radius);
  return s;
}

// Writes down every physics callback it gets as "Kind:otherObject".
class ContactLog : public Behaviour {
  ENGINE_OBJECT(ContactLog, Behaviour)

  std::vector<std::string> events;

  void OnTriggerEnter(Collider* o) override { Add("TriggerEnter", o); }
  void OnTriggerStay(Collider* o) override { Add("TriggerStay", o); }
  void OnTriggerExit(Collider* o) override { Add("TriggerExit", o); }
  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c.collider.get()); }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.collider.get()); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider.get()); }
  void OnControllerColliderHit(const ControllerColliderHit& h) override {
    Add("ControllerHit", h.collider.get());
  }

  // Matches the whole string, so the kind and the object's name must both be exact, as in
  // "TriggerEnter:Gate".
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }

 private:
  void Add(const char* kind, const Component* other) {
    // The other collider may be gone when an exit arrives, so its name is read only while it is
    // alive.
    events.push_back(std::string(kind) + ":" + (IsAlive(other) ? other->name() : "<none>"));
  }
};

// Frames of exactly one fixed step each.
class PhysicsTest : public testing_support::EngineTest {
 protected:
  static constexpr double kStep = 0.02;
  void Steps(int n) { Step(n, kStep); }
};

}  // namespace physics_test
