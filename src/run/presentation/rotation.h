#pragma once
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"

// Spins about a local axis at `speed` degrees a second.
class Rotation : public engine::Behaviour {
  ENGINE_OBJECT(Rotation, engine::Behaviour)

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  float speed = 10.0f;
  engine::Vector3 axis;
};
