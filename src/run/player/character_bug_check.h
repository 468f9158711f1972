#pragma once
#include "engine/scene/behaviour.h"

// A development aid on the character: a player that fell through the world during play
// pauses a development build.
class CharacterBugCheck : public engine::Behaviour {
  ENGINE_OBJECT(CharacterBugCheck, engine::Behaviour)

 public:
  static constexpr float kFloor = -10;

  void Update() override;
};
