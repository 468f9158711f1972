/*
 * Passes a group's play and pause on to event lists, so that a tween group can trigger other
 * actions along with its animations.
 */
#pragma once
#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "ui/tween/h_animation_mono_behaviour.h"

// A group member that raises event lists instead of animating.
class HTweenEvent : public HAnimationMonoBehaviour {
  ENGINE_OBJECT(HTweenEvent, HAnimationMonoBehaviour)

  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    v("tweenGroup", tweenGroup);
    v("onPlayForward", onPlayForward);
    v("onPlayBackward", onPlayBackward);
    v("onPause", onPause);
  }
  int TweenGroup() const override { return tweenGroup; }
  // The events are raised within the call. As this is not an HTween, it adds nothing to the finish
  // time HPlayTween works out.
  void Play(bool forward) override { (forward ? onPlayForward : onPlayBackward).Invoke(); }
  void Pause() override { onPause.Invoke(); }

  int tweenGroup = 0;
  engine::EventList<> onPlayForward;
  engine::EventList<> onPlayBackward;
  engine::EventList<> onPause;
};
