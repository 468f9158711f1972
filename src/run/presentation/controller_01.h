#pragma once
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

// A test rig: spreads two pairs of objects apart on x as the mouse moves from the middle of
// the screen, between 0.1 and `num`.
class Controller_01 : public engine::Behaviour {
  ENGINE_OBJECT(Controller_01, engine::Behaviour)

  static constexpr float kMinSpread = 0.1f;

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  float num = 1.5f;
  engine::Ref<engine::Transform> left;
  engine::Ref<engine::Transform> left1;
  engine::Ref<engine::Transform> right;
  engine::Ref<engine::Transform> right1;
};
