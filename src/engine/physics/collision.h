#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // points away from the other collider, towards this one
  float separation = 0.0f;  // negative while overlapping
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// A contact as one side sees it: every field describes the other side.
struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<Transform> transform;  // the other rigidbody's transform when it has one
  Ref<GameObject> gameObject;
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity;  // this side's velocity relative to the other's, before the contact
  Vector3 impulse;           // total impulse applied to this side during the step

  int contactCount() const { return static_cast<int>(contacts.size()); }
  // Out of range gives an empty contact.
  ContactPoint GetContact(int index) const {
    if (index < 0 || index >= contactCount()) return {};
    return contacts[static_cast<size_t>(index)];
  }
};

}  // namespace engine
