/*
 * Lets a tween group start an animator state by name. HPlayTween finds it through TweenGroup and
 * calls Play, where rePlay chooses between a restart and a blend.
 */
#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "ui/tween/h_animation_mono_behaviour.h"

// A group member that starts an animator state, from the start or by a short cross-fade.
class HTweenAnimator : public HAnimationMonoBehaviour {
  ENGINE_OBJECT(HTweenAnimator, HAnimationMonoBehaviour)

  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    v("tweenGroup", tweenGroup);
    v("targetAnimator", targetAnimator);
    v("animName", animName);
    v("rePlay", rePlay);
    v("PlayAudio", PlayAudio);
  }
  int TweenGroup() const override { return tweenGroup; }
  // The direction makes no difference here, and without an animator the call does nothing.
  void Play(bool /*forward*/) override {
    engine::Animator* animator = targetAnimator.get();
    if (!animator) return;
    if (rePlay) {
      // Layer 0 at time 0: the state starts over even if it is already playing.
      animator->Play(animName, 0, 0);
    } else {
      animator->CrossFade(animName, 0.1f);
    }
  }

  int tweenGroup = 0;
  engine::Ref<engine::Animator> targetAnimator;
  std::string animName;
  bool rePlay = false;
  bool PlayAudio = false;
};
