#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/math/wrap_mode.h"

namespace engine {

class AnimationClip;

enum class AnimationBlendMode { Blend = 0, Additive = 1 };

// The playback of one clip inside an Animation component. Owned by the component; pointers
// stay valid until its clip is removed.
class AnimationState {
 public:
  AnimationState(std::string name, AnimationClip* clip);

  const std::string& name() const { return name_; }
  AnimationClip* clip() const { return clip_.get(); }

  float time() const { return static_cast<float>(time_); }
  void set_time(float t);
  // time / length; keeps counting past 1 for loops.
  float normalizedTime() const;
  void set_normalizedTime(float t);
  float length() const;

  float speed = 1.0f;
  float weight = 0.0f;
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Default;  // the clip's, unless set
  int layer = 0;
  AnimationBlendMode blendMode = AnimationBlendMode::Blend;

 private:
  friend class Animation;
  std::string name_;
  Ref<AnimationClip> clip_;
  double time_ = 0.0;
  bool fresh_ = true;        // not stepped since it started
  float targetWeight_ = 1.0f;
  float fadeRate_ = 0.0f;    // weight per second; 0 means no fade running
  bool stopWhenFaded_ = false;
};

}  // namespace engine
