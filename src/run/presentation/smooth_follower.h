#pragma once
#include "engine/scene/behaviour.h"

// The follower of the player rig ("Main/PlayerFollower"). This first version carries the flag
// the finish lines switch; following the player comes with the camera rig.
class SmoothFollower : public engine::Behaviour {
  ENGINE_OBJECT(SmoothFollower, engine::Behaviour)

 public:
  void Fields(engine::FieldVisitor& v) override;

  bool active = true;  // follows the player while set
};
