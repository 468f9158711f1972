#pragma once
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast hit. The handles read as null once their object is destroyed.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Ref<Collider> collider;
  // The rigidbody's transform when the collider belongs to one, else the collider's own.
  Ref<Transform> transform;
  Ref<Rigidbody> rigidbody;
};

}  // namespace engine
