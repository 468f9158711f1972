#pragma once
#include "engine/scene/behaviour.h"

// Follows the scene's RotationContorl: its sway angle about y while it plays, else eases back
// to no rotation.
class GlobalRotation : public engine::Behaviour {
  ENGINE_OBJECT(GlobalRotation, engine::Behaviour)

  void Update() override;
};
