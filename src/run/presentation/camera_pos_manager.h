#pragma once
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"

// The run camera's anchors and look point. This first version eases the look point only;
// moving and turning the camera comes with the camera rig.
class CameraPosManager : public engine::Behaviour {
  ENGINE_OBJECT(CameraPosManager, engine::Behaviour)

 public:
  // The manager that woke last; null once it is destroyed.
  static CameraPosManager* Instance();
  void Awake() override;

  // Eases the look point toward targetPos by clamp01(value) of the remaining distance.
  void UpdateLookAt(const engine::Vector3& targetPos, float value);

  engine::Vector3 lastLookAtVector3;
};
