#pragma once
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/fields.h"
#include "ui/tween/h_animation_mono_behaviour.h"

// A group member that plays a legacy clip on real time, so it runs while the game is paused.
class HTweenAnimation : public HAnimationMonoBehaviour {
  ENGINE_OBJECT(HTweenAnimation, HAnimationMonoBehaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  int TweenGroup() const override { return tweenGroup; }
  void Play(bool forward) override;

  int tweenGroup = 0;
  engine::Ref<engine::Animation> targetAnimation;
  std::string animName;
  bool IsPlaying = false;
  float _currentTime = 0;
  float _lastFrameTime = 0;
  float _progressTime = 0;
};

// Plays a named clip of a legacy animation from editor-wired events.
class HAnimationPlayEvent : public engine::Behaviour {
  ENGINE_OBJECT(HAnimationPlayEvent, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    v("anim", anim);
  }
  void Play(const std::string& animName);
  static void RegisterMethods(engine::MethodTable& t) { t.Add("Play", &HAnimationPlayEvent::Play); }

  engine::Ref<engine::Animation> anim;
};
