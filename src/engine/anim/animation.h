#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/core/enum_names.h"
#include "engine/math/wrap_mode.h"
#include "engine/scene/behaviour.h"

namespace engine {

class AnimationClip;

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
ENGINE_ENUM_NAMES(PlayMode, {"StopSameLayer", 0}, {"StopAll", 4});

// The legacy clip player: named states over clips, played, cross-faded and blended by
// weight, advancing with scaled time. Clip events are sent to the object's components.
class Animation : public Behaviour {
  ENGINE_OBJECT(Animation, Behaviour)

  Animation();
  ~Animation() override;

  AnimationClip* clip() const;
  void set_clip(AnimationClip* clip);
  bool playAutomatically = true;  // plays `clip` whenever the component is enabled
  WrapMode wrapMode = WrapMode::Default;
  bool animatePhysics = false;

  // Stops the other states of its layer (or all) and plays the state at full weight. A state
  // already playing carries on from where it is. False when there is no such state.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the state in and the others of its layer out over fadeLength seconds.
  void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  // Fades one state towards targetWeight, leaving the others alone.
  void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
  // Stops and rewinds.
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);
  // Applies the current states' pose; headless there is no pose, so it only validates.
  void Sample();

  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  AnimationState* GetState(std::string_view name);
  std::vector<AnimationState*> states();

  void AddClip(AnimationClip* clip, const std::string& newName);
  void RemoveClip(std::string_view name);
  int GetClipCount() const;
  AnimationClip* GetClip(std::string_view name);

  // One step of `deltaTime` scaled seconds; the world calls this every frame.
  void Step(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
  static void RegisterMethods(MethodTable& t);

 private:
  void EnsureStates();
  WrapMode EffectiveWrap(const AnimationState& s) const;
  static void StopState(AnimationState& s);

  Ref<AnimationClip> clip_;
  std::vector<Ref<AnimationClip>> clips_;
  std::vector<std::unique_ptr<AnimationState>> states_;
  bool statesBuilt_ = false;
};

}  // namespace engine
