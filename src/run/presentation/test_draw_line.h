#pragma once
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"

// Leaves a green debug trail of the object's path, each piece shown for 50 s.
class TestDrawLine : public engine::Behaviour {
  ENGINE_OBJECT(TestDrawLine, engine::Behaviour)

  static constexpr float kLineDuration = 50.0f;

  void Start() override;
  void Update() override;

 private:
  engine::Vector3 lastPosition_;
};
