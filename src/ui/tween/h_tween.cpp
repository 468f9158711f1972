/*
 * Holds the shared life cycle of a tween: start, pause, resume and finish. Play(bool) resets the
 * state, picks the curve, drops the old tween and calls InovkePlay, at once or after the delay.
 * ApplySettings gives a built tween its options and ties its completion to OnTweenFinish, which
 * raises OnFinish. The flags isPlayStart and isPause carry the state between these steps.
 */
#include "ui/tween/h_tween.h"

#include "framework/tasks/game_tools.h"
#include "ui/tween/h_tween_tools.h"

ENGINE_REGISTER(HTween);

HTween::HTween()
    : animationCurve({engine::Keyframe(0, 0, 0, 1), engine::Keyframe(1, 1, 1, 0)}) {}

void HTween::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("loopType", loopType);
  v("Cycles", Cycles);
  v("animationCurve", animationCurve);
  v("ignoreTimeScale", ignoreTimeScale);
  v("isReversionCurve", isReversionCurve);
  v("tweenGroup", tweenGroup);
  v("delay", delay);
  v("duration", duration);
  v("isHideOnFinsihed", isHideOnFinsihed);
  v("fromTheCurrent", fromTheCurrent);
  v("AutoPlay", AutoPlay);
  v("OnFinish", OnFinish);
}

void HTween::RegisterMethods(engine::MethodTable& t) {
  t.Add("PlayForward", &HTween::PlayForwardByName);
  t.Add("PlayBackward", &HTween::PlayBackwardByName);
  t.Add("Replay", &HTween::Replay);
}

void HTween::OnEnable() {
  if (!AutoPlay) return;
  isPlayStart = false;
  Play(true);
}

void HTween::OnDisable() {
  // A completed tween is left alone: OnTweenFinish can disable the component before it lets go of
  // the tween, and a pause there would set isPause.
  if (isPlaying() && !tween->IsComplete()) Pause();
}

void HTween::Play(bool forward) {
  if (isPlayStart && delay != 0) ++startTicket_;
  // Enabling may run OnEnable and, with AutoPlay, a nested Play(true). The flags are written after
  // it so that this call's direction wins.
  if (!enabled()) set_enabled(true);
  isPause = false;
  isPlayStart = true;
  playForward = forward;
  // Only a backward play with isReversionCurve set uses the reversed curve.
  tempCurve = (forward || !isReversionCurve) ? animationCurve : HTweenTools::ReverseCurve(animationCurve);
  // A paused or kept tween is dropped as well, so none is left behind in the library.
  if (tween && tween->IsActive()) {
    tween->Kill(false);
    tween.reset();
  }
  if (delay == 0) {
    InovkePlay();
    return;
  }
  // Each delayed start keeps its own number. A first play gets 1; a second play during the delay
  // raises the counter to 3, so the first callback finds 1 != 3 and does nothing.
  const uint64_t ticket = ++startTicket_;
  // Owned by this component, so a destroyed tween never starts.
  GameTools::DelayInvoke(H_Action<>(this, [this, ticket] {
                           if (ticket == startTicket_) InovkePlay();
                         }),
                         delay);
}

void HTween::Pause() {
  if (isPause) return;
  if (tween) tween->Pause();
  isPause = true;
  isPlayStart = false;
}

void HTween::Play() {
  // Resumes only what Pause stopped; otherwise the call has no effect.
  if (!isPause) return;
  if (tween) tween->Play();
  isPause = false;
  isPlayStart = true;
}

void HTween::ApplySettings(engine::Tween& built) {
  built.SetEase(CurrentCurve());
  built.SetLoops(Cycles, loopType);
  built.SetAutoKill(isHideOnFinsihed);
  built.SetUpdate(ignoreTimeScale);
  built.SetTarget(this);
  built.OnComplete([this] { OnTweenFinish(); });
}

void HTween::ReplayBase() {
  isPause = false;
  if (tween) tween->OnComplete([this] { OnTweenFinish(); });
}

// An empty tempCurve means that no play has chosen a curve yet.
const engine::AnimationCurve& HTween::CurrentCurve() const {
  return tempCurve.length() > 0 ? tempCurve : animationCurve;
}

void HTween::OnTweenFinish() {
  // A completion that arrives while paused or after the finish is ignored.
  if (!isPlayStart) return;
  set_enabled(!isHideOnFinsihed);
  tween.reset();
  OnFinish.Invoke();
  isPlayStart = false;
}
