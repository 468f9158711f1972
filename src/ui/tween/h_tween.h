#pragma once
#include <cstdint>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/math/animation_curve.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween.h"
#include "ui/tween/h_animation_mono_behaviour.h"

// Drives one library tween of one property with a curve, a delay, loops and a finish event.
// Members say how their tween is built (CreatTween) and how they read and write their value.
class HTween : public HAnimationMonoBehaviour {
  ENGINE_OBJECT(HTween, HAnimationMonoBehaviour)

  HTween();
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  int TweenGroup() const override { return tweenGroup; }
  void Play(bool forward) override;
  void Pause() override;
  virtual void InovkePlay() {}
  virtual engine::TweenPtr CreatTween() = 0;
  virtual void Replay() { ReplayBase(); }
  // Resumes after a pause.
  virtual void Play();
  virtual void SetForm() = 0;
  virtual void SetTo() = 0;
  virtual void GetForm() = 0;
  virtual void GetTo() = 0;

  // True: the component stays enabled when a play finishes.
  void SetEnbledOnFinished(bool enbled) { isHideOnFinsihed = !enbled; }
  bool isPlaying() const { return tween && tween->IsPlaying(); }

  static void RegisterMethods(engine::MethodTable& t);

  engine::LoopType loopType = engine::LoopType::Incremental;
  int Cycles = 0;
  engine::AnimationCurve animationCurve;
  bool ignoreTimeScale = true;
  bool isReversionCurve = true;
  int tweenGroup = 0;
  float delay = 0;
  float duration = 1;
  bool isHideOnFinsihed = true;
  engine::TweenPtr tween;
  bool fromTheCurrent = false;
  bool isPause = false;
  bool AutoPlay = false;
  engine::EventList<> OnFinish;
  engine::AnimationCurve tempCurve;
  bool isPlayStart = false;
  bool playForward = false;

 protected:
  // The shared settings of every built tween, the completion handler included.
  void ApplySettings(engine::Tween& built);
  // HTween's part of a replay, after the member rebuilt its tween.
  void ReplayBase();
  // The curve of the last play, or the editor curve before any play.
  const engine::AnimationCurve& CurrentCurve() const;
  void OnTweenFinish();

 private:
  void PlayForwardByName() { Play(true); }
  void PlayBackwardByName() { Play(false); }
  // Bumped to drop a delayed start that has not run yet.
  uint64_t startTicket_ = 0;
};
