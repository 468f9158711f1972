/*
 * Resets local transforms and turns objects towards a target while staying level. The GameObject
 * overloads delegate to the Transform ones, and the resets return their argument, null included,
 * so calls can be chained.
 */
#include "framework/core/common_extension.h"

#include "engine/tween/transform_tweens.h"

engine::Transform* CommonExtension::ReSetTransform(engine::Transform* transform) {
  if (!transform) return transform;
  transform->set_localPosition(engine::Vector3(0, 0, 0));
  transform->set_localEulerAngles(engine::Vector3(0, 0, 0));
  transform->set_localScale(engine::Vector3(1, 1, 1));
  return transform;
}

// Leaves the local scale as it was, for objects whose size was set on purpose.
engine::Transform* CommonExtension::ReSetTransformNoScale(engine::Transform* transform) {
  if (!transform) return transform;
  transform->set_localPosition(engine::Vector3(0, 0, 0));
  transform->set_localEulerAngles(engine::Vector3(0, 0, 0));
  return transform;
}

engine::GameObject* CommonExtension::ReSetTransform(engine::GameObject* gameObject) {
  if (gameObject) ReSetTransform(gameObject->transform());
  return gameObject;
}

engine::GameObject* CommonExtension::ReSetTransformNoScale(engine::GameObject* gameObject) {
  if (gameObject) ReSetTransformNoScale(gameObject->transform());
  return gameObject;
}

void CommonExtension::LookAt2D(engine::Transform* transform, const engine::Transform* target) {
  if (!transform || !target) return;
  engine::Vector3 t = target->position();
  // Seen from height 2, a target at (3, 9, 4) is aimed at as (3, 2, 4), so the transform does not
  // tilt up or down.
  transform->LookAt(engine::Vector3(t.x, transform->position().y, t.z));
}

std::shared_ptr<engine::ValueTween<engine::Quaternion>> CommonExtension::LookAt2D(engine::Transform* transform,
                                                                                  const engine::Vector3& target,
                                                                                  float time) {
  // A null transform is reported by the tween library, which hands back a killed tween.
  float height = transform ? transform->position().y : target.y;
  return engine::Tweens::LookAt(transform, engine::Vector3(target.x, height, target.z), time);
}
