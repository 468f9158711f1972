#pragma once
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_state_info.h"
#include "engine/core/enum_names.h"
#include "engine/scene/behaviour.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
ENGINE_ENUM_NAMES(AnimatorUpdateMode, {"Normal", 0}, {"AnimatePhysics", 1}, {"UnscaledTime", 2});
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
ENGINE_ENUM_NAMES(AnimatorCullingMode, {"AlwaysAnimate", 0}, {"CullUpdateTransforms", 1},
                  {"CullCompletely", 2});

// Plays an AnimatorController: per layer a current state whose normalised time advances with
// scaled time (unscaled in UnscaledTime mode) times `speed`, transitions taken when their
// conditions on the parameters hold, cross-fades, and animation events sent to the object's
// components as playback passes them. Poses are not computed headless.
class Animator : public Behaviour {
  ENGINE_OBJECT(Animator, Behaviour)

  static constexpr float kNoTime = -std::numeric_limits<float>::infinity();
  static int StringToHash(std::string_view name) { return StateNameHash(name); }

  RuntimeAnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  // Binds at once: every layer goes to its default state and parameters to their defaults.
  void set_runtimeAnimatorController(RuntimeAnimatorController* controller);
  bool isInitialized() const { return bound_ && controller(); }

  float speed = 1.0f;
  bool applyRootMotion = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
  // When false (the default) disabling the animator forgets its state, so it starts over.
  bool keepAnimatorStateOnDisable = false;
  bool fireEvents = true;

  // Parameters, by name or by StringToHash of the name.
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  // Moves towards `value` as a damped spring over dampTime.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  int parameterCount() const { return static_cast<int>(params_.size()); }
  std::vector<AnimatorControllerParameter> parameters() const;

  // Jumps to a state. layer -1 takes the first layer that has it; normalizedTime kNoTime
  // starts it from 0 unless it is already the current state (which then carries on).
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kNoTime);
  void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = kNoTime);
  // Blends into a state over a duration in cycles of the current state. An offset of kNoTime
  // starts at 0, and does nothing when the state is already playing or being faded to.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kNoTime, float normalizedTransitionTime = 0.0f);
  void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kNoTime, float normalizedTransitionTime = 0.0f);
  // The same with the duration and offset in seconds.
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
  void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);

  // Back to the default states and parameter values.
  void Rebind();
  // Advances by deltaTime seconds (times speed) now; the world calls this every frame.
  using Behaviour::Update;
  void Update(float deltaTime);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The destination of the running transition; empty when there is none.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, int stateId) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view layerName) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
  static void RegisterMethods(MethodTable& t);

 private:
  struct Param {
    std::string name;
    int hash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Playback {
    int state = -1;
    double time = 0.0;   // normalised
    bool fresh = true;   // not stepped since it started: events at its start time still fire
  };
  struct Layer {
    Playback current, next;
    bool inTransition = false;
    double elapsed = 0.0, duration = 0.0;  // seconds
    float durationValue = 0.0f;            // as given: seconds or source cycles
    bool fixedDuration = true;
    bool fromAnyState = false;
    float weight = 1.0f;
  };
  struct PendingEvent {
    AnimationEvent event;
  };

  AnimatorController* controller() const;
  void Bind();
  bool EnsureBound() const;
  const AnimatorState* StateAt(int layer, int state) const;
  int FindStateIndex(int layer, int hash) const;
  bool Resolve(int hash, int& layer, int& state, const char* what);
  double StateRate(const AnimatorState& s) const;  // normalised units per animator second
  AnimatorStateInfo InfoFor(int layer, const Playback& p) const;
  void Advance(int layerIndex, Playback& p, double dt, std::vector<PendingEvent>& events);
  bool TryTransitions(int layerIndex, double prev, double now);
  bool TransitionReady(int layerIndex, const AnimatorStateTransition& t, const AnimatorState* source,
                       double prev, double now, bool fresh) const;
  int Destination(int layerIndex, const AnimatorStateTransition& t) const;
  void StartBlend(int layerIndex, int state, double seconds, double offset, float durationValue,
                  bool fixed, bool anyState);
  Param* FindParam(int hash, AnimatorControllerParameterType type, const char* what);
  const Param* FindParamConst(int hash, AnimatorControllerParameterType type, const char* what) const;
  void WarnNoController() const;

  Ref<RuntimeAnimatorController> controller_;
  Ref<RuntimeAnimatorController> boundTo_;
  bool bound_ = false;
  bool resetOnEnable_ = false;
  mutable bool warnedNoController_ = false;
  std::vector<Param> params_;
  std::vector<Layer> layers_;
};

}  // namespace engine
