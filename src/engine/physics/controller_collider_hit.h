#pragma once
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A collider a character controller ran into during Move.
struct ControllerColliderHit {
  Ref<CharacterController> controller;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<GameObject> gameObject;
  Ref<Transform> transform;
  Vector3 point;
  Vector3 normal;
  Vector3 moveDirection;
  float moveLength = 0.0f;  // how far the controller had moved in this Move when it hit
};

}  // namespace engine
