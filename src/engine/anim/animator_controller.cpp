/*
 * Gives animator controller data its serialised field names and offers helpers that build a
 * controller in code. Each Fields method passes the visitor a name and the live member, so one
 * listing serves whatever the visitor does with them. The Add helpers append to the vectors and
 * return a reference into them, while FindState searches one layer by name.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/state_hash.h"
#include "engine/core/fields.h"

namespace engine {

ENGINE_REGISTER(RuntimeAnimatorController);
ENGINE_REGISTER(AnimatorController);

// Computed on each call, so it follows a later change of name.
int AnimatorControllerParameter::nameHash() const { return StateNameHash(name); }

void AnimatorControllerParameter::Fields(FieldVisitor& v) {
  v("name", name);
  v("type", type);
  v("defaultFloat", defaultFloat);
  v("defaultInt", defaultInt);
  v("defaultBool", defaultBool);
}

void AnimatorCondition::Fields(FieldVisitor& v) {
  v("mode", mode);
  v("parameter", parameter);
  v("threshold", threshold);
}

void AnimatorStateTransition::Fields(FieldVisitor& v) {
  v("destinationState", destinationState);
  v("isExit", isExit);
  v("hasExitTime", hasExitTime);
  v("exitTime", exitTime);
  v("duration", duration);
  v("hasFixedDuration", hasFixedDuration);
  v("offset", offset);
  v("canTransitionToSelf", canTransitionToSelf);
  v("conditions", conditions);
}

void AnimatorState::Fields(FieldVisitor& v) {
  v("name", name);
  v("tag", tag);
  v("length", length);
  v("loop", loop);
  v("speed", speed);
  v("speedParameter", speedParameter);
  v("events", events);
  v("transitions", transitions);
}

void AnimatorControllerLayer::Fields(FieldVisitor& v) {
  v("name", name);
  v("defaultWeight", defaultWeight);
  v("defaultState", defaultState);
  v("states", states);
  v("anyStateTransitions", anyStateTransitions);
}

AnimatorControllerLayer& AnimatorController::AddLayer(const std::string& name) {
  // Added before its weight is chosen, so size() already counts it: the first layer sees 1 and
  // gets 1.0, the second sees 2 and gets 0.0.
  layers.emplace_back();
  layers.back().name = name;
  // Only the base layer starts at full weight.
  layers.back().defaultWeight = layers.size() == 1 ? 1.0f : 0.0f;
  return layers.back();
}

AnimatorControllerParameter& AnimatorController::AddParameter(const std::string& name,
                                                              AnimatorControllerParameterType type) {
  // The default values stay at zero and false until the caller sets them through the returned
  // reference.
  parameters.push_back({name, type});
  return parameters.back();
}

AnimatorState& AnimatorController::AddState(const std::string& name, float length, bool loop, int layer) {
  // Must come before the index check, which falls back to layer 0 and needs it to exist.
  if (layers.empty()) AddLayer("Base Layer");
  // An index out of range lands in the base layer: with two layers, 2 becomes 0. FindState returns
  // null for the same index.
  if (layer < 0 || layer >= static_cast<int>(layers.size())) layer = 0;
  auto& states = layers[static_cast<size_t>(layer)].states;
  states.emplace_back();
  states.back().name = name;
  states.back().length = length;
  states.back().loop = loop;
  return states.back();
}

// With duplicate names the first one added wins. The pointer goes into the layer's vector, so
// adding a state or a layer can invalidate it.
AnimatorState* AnimatorController::FindState(int layer, const std::string& name) {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return nullptr;
  for (auto& s : layers[static_cast<size_t>(layer)].states)
    if (s.name == name) return &s;
  return nullptr;
}

void AnimatorController::Fields(FieldVisitor& v) {
  RuntimeAnimatorController::Fields(v);
  v("parameters", parameters);
  v("layers", layers);
}

}  // namespace engine
