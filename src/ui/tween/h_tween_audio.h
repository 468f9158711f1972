#pragma once
#include "engine/core/fields.h"
#include "ui/tween/h_animation_mono_behaviour.h"

// A group member kept for the places where a sound would play; it plays nothing.
class HTweenAudio : public HAnimationMonoBehaviour {
  ENGINE_OBJECT(HTweenAudio, HAnimationMonoBehaviour)

  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    v("tweenGroup", tweenGroup);
  }
  int TweenGroup() const override { return tweenGroup; }

  int tweenGroup = 0;
};
