#pragma once
#include <functional>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class Transform;

// One enabled collider as the fixed step sees it.
struct ColliderEntry {
  Collider* collider = nullptr;
  WorldShape start;  // at the start of the step
  WorldShape shape;  // now
  Bounds bounds;
  int body = -1;  // index into StepScene::bodies
  int layer = 0;
  bool trigger = false;
  bool controller = false;
  bool solid = true;  // blocks bodies: not a trigger, and its owner detects collisions
};

// One enabled rigidbody during the step; written back to its transform at the end.
struct BodyState {
  Rigidbody* body = nullptr;
  Transform* transform = nullptr;
  int depth = 0;  // in the hierarchy, so parents are written before children
  Vector3 startPos, pos;
  Quaternion startRot, rot;
  Vector3 vel, angVel;
  float invMass = 0.0f;
  bool simulated = false;  // dynamic and awake
  bool dynamic = false;    // not kinematic
  bool moved = false;
};

struct JointState {
  Joint* joint = nullptr;
  int body = -1;
  int connected = -1;  // -1: a fixed world point
  Vector3 offset;           // anchor minus body position, at the start of the step
  Vector3 connectedOffset;  // the same for the connected body
  Vector3 worldPoint;       // the fixed point without a connected body
};

struct StepScene {
  std::vector<ColliderEntry> entries;
  std::vector<BodyState> bodies;
  std::vector<JointState> joints;
};

// A solid contact of one step: `normal` points towards `a`, `impulse` is what `a` received.
// (Not "Touch": that name is the input's, and two types of one name break the build silently.)
struct BodyContact {
  Collider* a = nullptr;
  Collider* b = nullptr;
  Vector3 point, normal;
  float depth = 0.0f;
  Vector3 impulse;
  Vector3 relativeVelocity;  // a's velocity relative to b's, before the contact
};

// Whether two entries may touch at all (layers, ignored pairs).
using PairFilter = std::function<bool(const ColliderEntry&, const ColliderEntry&)>;

}  // namespace engine
