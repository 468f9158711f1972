#pragma once
#include <string>
#include <vector>

#include "engine/anim/animation_event.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
ENGINE_ENUM_NAMES(AnimatorControllerParameterType, {"Float", 1}, {"Int", 3}, {"Bool", 4},
                  {"Trigger", 9});

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;

  int nameHash() const;
  void Fields(FieldVisitor& v);
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
ENGINE_ENUM_NAMES(AnimatorConditionMode, {"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4},
                  {"Equals", 6}, {"NotEqual", 7});

// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;

  void Fields(FieldVisitor& v);
};

// A move to another state of the layer (or, with isExit, back to the layer's default state)
// when every condition holds and, with hasExitTime, once the source state reaches exitTime
// (normalised; below 1 it is checked every loop).
struct AnimatorStateTransition {
  std::string destinationState;
  bool isExit = false;
  bool hasExitTime = false;
  float exitTime = 0.75f;
  float duration = 0.25f;       // seconds with hasFixedDuration, else of the source's length
  bool hasFixedDuration = true;
  float offset = 0.0f;          // normalised start time in the destination
  bool canTransitionToSelf = true;  // for transitions from any state
  std::vector<AnimatorCondition> conditions;

  void Fields(FieldVisitor& v);
};

struct AnimatorState {
  std::string name;
  std::string tag;
  float length = 1.0f;  // seconds of the state's clip (1 for a state without one)
  bool loop = false;
  float speed = 1.0f;
  std::string speedParameter;  // a float parameter multiplying the speed, when set
  std::vector<AnimationEvent> events;
  std::vector<AnimatorStateTransition> transitions;

  void Fields(FieldVisitor& v);
};

struct AnimatorControllerLayer {
  std::string name = "Base Layer";
  float defaultWeight = 1.0f;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;

  void Fields(FieldVisitor& v);
};

// What an Animator plays.
class RuntimeAnimatorController : public Object {
  ENGINE_OBJECT(RuntimeAnimatorController, Object)

 protected:
  RuntimeAnimatorController() = default;
};

// Layers of states with their transitions, and the parameters that drive them.
class AnimatorController : public RuntimeAnimatorController {
  ENGINE_OBJECT(AnimatorController, RuntimeAnimatorController)

  AnimatorController() = default;

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  // Building helpers; they return the new element for further setup (valid until the next
  // element of that list is added).
  AnimatorControllerLayer& AddLayer(const std::string& name);
  AnimatorControllerParameter& AddParameter(const std::string& name,
                                            AnimatorControllerParameterType type);
  // Adds to layer `layer`, creating the base layer when there is none.
  AnimatorState& AddState(const std::string& name, float length = 1.0f, bool loop = false,
                          int layer = 0);
  // The state by name in a layer, or null.
  AnimatorState* FindState(int layer, const std::string& name);

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
