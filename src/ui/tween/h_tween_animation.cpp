/*
 * Plays legacy animation clips, either as a group member or straight from an event.
 * HTweenAnimation starts the clip in Play, and its Update then sets the clip's position from the
 * real-time clock. HAnimationPlayEvent only stops the animation and starts the named clip.
 */
#include "ui/tween/h_tween_animation.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_state.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

ENGINE_REGISTER(HTweenAnimation);
ENGINE_REGISTER(HAnimationPlayEvent);

void HTweenAnimation::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("tweenGroup", tweenGroup);
  v("targetAnimation", targetAnimation);
  v("animName", animName);
}

void HTweenAnimation::Play(bool /*forward*/) {
  engine::Animation* animation = targetAnimation.get();
  if (!animation) {
    engine::Log::Error(name() + ": no animation to play", this);
    return;
  }
  animation->Stop();
  animation->Play(animName);
  IsPlaying = true;
  _progressTime = 0;
  // The starting point for the first Update, so that time before this play is not counted.
  _lastFrameTime = engine::Time::realtimeSinceStartup();
}

void HTweenAnimation::Update() {
  if (!IsPlaying) return;
  engine::Animation* animation = targetAnimation.get();
  engine::AnimationState* state = animation ? animation->GetState(animName) : nullptr;
  // IsPlaying stays set, so the next Update looks for the state again.
  if (!state) return;
  const float length = state->length();
  if (length <= 0) {  // nothing to sample, and no division by it
    IsPlaying = false;
    return;
  }
  const float now = engine::Time::realtimeSinceStartup();
  _currentTime = now;
  _progressTime += (now - _lastFrameTime) * state->speed;
  _lastFrameTime = now;
  // The position is a fraction of the clip: 0.5 s into a 2 s clip gives 0.25.
  state->set_normalizedTime(_progressTime / length);
  animation->Sample();
  // Tested after sampling, so the clip's end is applied before updates stop.
  if (_progressTime >= length) IsPlaying = false;
}

void HAnimationPlayEvent::Play(const std::string& animName) {
  engine::Animation* animation = anim.get();
  if (!animation) {
    engine::Log::Error(name() + ": no animation to play", this);
    return;
  }
  animation->Stop();
  animation->Play(animName);
}
