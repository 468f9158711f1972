#pragma once
#include "engine/scene/behaviour.h"

// Lets animation events play effects at the animated object's parent.
class AnimatorEvent : public engine::Behaviour {
  ENGINE_OBJECT(AnimatorEvent, engine::Behaviour)

  static constexpr float kEffectLife = 3.0f;

  // Plays the effect at the parent's position and Euler angles for 3 s, as its child.
  void PlayEvent(int eventType);

  static void RegisterMethods(engine::MethodTable& t);
};
