#pragma once
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

// Drops the object onto what lies below it (layer "Default") one frame after it is enabled.
class RayToRoad : public engine::Behaviour {
  ENGINE_OBJECT(RayToRoad, engine::Behaviour)

  static constexpr float kRayLift = 2.0f;
  static constexpr float kRayLength = 5.0f;

  void OnEnable() override;

 private:
  static engine::Routine DropNextFrame(engine::Ref<engine::Transform> target);
};
