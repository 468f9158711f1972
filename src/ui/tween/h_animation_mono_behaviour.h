#pragma once
#include "engine/scene/behaviour.h"

// A component that a tween group (HPlayTween) plays by number.
class HAnimationMonoBehaviour : public engine::Behaviour {
  ENGINE_OBJECT(HAnimationMonoBehaviour, engine::Behaviour)

  virtual int TweenGroup() const = 0;
  virtual void Play(bool /*forward*/) {}
  virtual void Pause() {}
};
