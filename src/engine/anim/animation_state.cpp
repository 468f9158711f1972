/*
 * Keeps one clip's playback position in seconds and converts it to and from cycles; without a clip
 * the length is 0, so normalised time reads as 0.
 */
#include "engine/anim/animation_state.h"

#include "engine/anim/animation_clip.h"

namespace engine {

AnimationState::AnimationState(std::string name, AnimationClip* clip)
    : name_(std::move(name)), clip_(clip) {
  if (clip) wrapMode = clip->wrapMode;
}

void AnimationState::set_time(float t) {
  time_ = t;
  // A jump counts as a new start, not yet stepped.
  fresh_ = true;
}

float AnimationState::length() const {
  AnimationClip* c = clip_.get();
  return c ? c->length : 0.0f;
}

float AnimationState::normalizedTime() const {
  float len = length();
  return len > 0 ? static_cast<float>(time_ / len) : 0.0f;
}

void AnimationState::set_normalizedTime(float t) { set_time(t * length()); }

}  // namespace engine
