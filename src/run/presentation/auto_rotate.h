#pragma once
#include "engine/scene/behaviour.h"

// Spins about z at `speed` degrees a second, keeping the x and y Euler angles; starts over
// from 0 each time it is enabled.
class AutoRotate : public engine::Behaviour {
  ENGINE_OBJECT(AutoRotate, engine::Behaviour)

  void Update() override;
  void OnDisable() override { alpha = 0; }
  void Fields(engine::FieldVisitor& v) override;

  float speed = 100.0f;
  float alpha = 0.0f;
};
