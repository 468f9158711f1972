#pragma once
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/value_tween.h"

class CommonExtension {
 public:
  // Local position 0, local rotation angles 0, local scale 1.
  static engine::Transform* ReSetTransform(engine::Transform* transform);
  static engine::Transform* ReSetTransformNoScale(engine::Transform* transform);
  static engine::GameObject* ReSetTransform(engine::GameObject* gameObject);
  static engine::GameObject* ReSetTransformNoScale(engine::GameObject* gameObject);

  // Turns the transform at once about the vertical only: looks at the target's x and z at its
  // own world height.
  static void LookAt2D(engine::Transform* transform, const engine::Transform* target);
  // The same as a rotation tween of `time` seconds towards the point (target x, the
  // transform's world height now, target z).
  static std::shared_ptr<engine::ValueTween<engine::Quaternion>> LookAt2D(engine::Transform* transform,
                                                                          const engine::Vector3& target,
                                                                          float time);

  // A uniformly chosen element. An empty list is a caller's mistake: logged, default value.
  template <class T>
  static T Random(const std::vector<T>& list) {
    if (list.empty()) {
      engine::Log::Error("CommonExtension.Random: the list is empty");
      return T{};
    }
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
};
