// Content-pack readers for animator controllers (.controller) and legacy clips (.anim).
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/resource_loader.h"
#include "engine/core/log.h"
#include "engine/render/json_read.h"

namespace engine {
namespace {

using nlohmann::json;
namespace jr = jsonread;

// An enum given by name (case-insensitive) or number; anything else keeps the fallback.
template <class E>
E ReadEnum(const json& obj, const char* key, E fallback, const std::string& where) {
  // A missing key keeps the fallback silently; an unknown name or a value of another type also
  // logs a warning.
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  // A number is cast as it stands, without a lookup in the enum's names, so the result may be a
  // value that has no name.
  if (it->is_number_integer()) return static_cast<E>(it->get<int>());
  if (it->is_string()) {
    if (auto v = EnumValueOf(EnumNames<E>(), it->get<std::string>(), true)) return static_cast<E>(*v);
  }
  Log::Warning(where + ": unknown " + key + " " + it->dump());
  return fallback;
}

// Follows the same rules as ReadEnum but with its own name table, in which Once and Clamp both
// give the value 1. Missing or unreadable modes become Default, which leaves the choice to
// Animation::EffectiveWrap's later fallbacks.
WrapMode ReadWrap(const json& obj, const std::string& where) {
  static constexpr EnumEntry kNames[] = {
      {"Default", 0}, {"Once", 1}, {"Clamp", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8}};
  auto it = obj.find("wrapMode");
  if (it == obj.end()) return WrapMode::Default;
  if (it->is_number_integer()) return static_cast<WrapMode>(it->get<int>());
  if (it->is_string())
    if (auto v = EnumValueOf(kNames, it->get<std::string>(), true)) return static_cast<WrapMode>(*v);
  Log::Warning(where + ": unknown wrapMode " + it->dump());
  return WrapMode::Default;
}

// Gives an empty vector when the key is missing or holds something other than an array. Elements
// that are not objects are dropped without a warning, so positions in the result can differ from
// those in the file.
template <class T, class F>
std::vector<T> ReadArray(const json& obj, const char* key, F&& read) {
  std::vector<T> out;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_array()) return out;
  for (auto& e : *it)
    if (e.is_object()) out.push_back(read(e));
  return out;
}

// The long key wins and the short one is its fallback: {"int": 3} gives 3, while {"intParameter":
// 5, "int": 3} gives 5. objectReferenceParameter is not read here and keeps its default.
AnimationEvent ReadEvent(const json& e) {
  AnimationEvent ev;
  ev.time = jr::Float(e, "time", 0.0f);
  ev.functionName = jr::String(e, "functionName", jr::String(e, "function"));
  ev.intParameter = jr::Int(e, "intParameter", jr::Int(e, "int", 0));
  ev.floatParameter = jr::Float(e, "floatParameter", jr::Float(e, "float", 0.0f));
  ev.stringParameter = jr::String(e, "stringParameter", jr::String(e, "string"));
  return ev;
}

// Keys that are absent keep the defaults given here or, for exitTime and duration, the values
// AnimatorStateTransition starts with.
AnimatorStateTransition ReadTransition(const json& t, const std::string& where) {
  AnimatorStateTransition tr;
  tr.destinationState = jr::String(t, "to", jr::String(t, "destinationState"));
  // The destination must be read first, because a transition to "Exit" counts as an exit unless
  // isExit says otherwise.
  tr.isExit = jr::Bool(t, "isExit", tr.destinationState == "Exit");
  tr.hasExitTime = jr::Bool(t, "hasExitTime", false);
  tr.exitTime = jr::Float(t, "exitTime", tr.exitTime);
  tr.duration = jr::Float(t, "duration", tr.duration);
  tr.hasFixedDuration = jr::Bool(t, "hasFixedDuration", jr::Bool(t, "fixedDuration", true));
  tr.offset = jr::Float(t, "offset", 0.0f);
  tr.canTransitionToSelf = jr::Bool(t, "canTransitionToSelf", true);
  tr.conditions = ReadArray<AnimatorCondition>(t, "conditions", [&](const json& c) {
    AnimatorCondition cond;
    cond.parameter = jr::String(c, "parameter");
    // A condition without a mode is read as If.
    cond.mode = ReadEnum(c, "mode", AnimatorConditionMode::If, where);
    cond.threshold = jr::Float(c, "threshold", 0.0f);
    return cond;
  });
  return tr;
}

// Returns null only when the document cannot be read. Problems inside it are logged under `where`
// or replaced by defaults, and the controller is still returned.
std::unique_ptr<Object> LoadController(const std::string& fullPath, const std::string& resourcePath) {
  auto doc = jr::ParseObjectFile(fullPath, "animator controller");
  if (!doc) return nullptr;
  const std::string where = "Animator controller '" + resourcePath + "'";
  auto c = std::make_unique<AnimatorController>();
  c->set_name(jr::LeafName(resourcePath));
  c->parameters = ReadArray<AnimatorControllerParameter>(*doc, "parameters", [&](const json& p) {
    AnimatorControllerParameter param;
    param.name = jr::String(p, "name");
    param.type = ReadEnum(p, "type", AnimatorControllerParameterType::Float, where);
    // "default" is matched by its JSON type, not by the parameter's declared type. A number fills
    // both the float and the int, so 2.7 gives 2.7f and 2 (cut towards zero), and a boolean fills
    // only the bool. Fields it does not fill fall back to their own defaultFloat, defaultInt or
    // defaultBool key.
    auto d = p.find("default");
    param.defaultFloat = d != p.end() && d->is_number() ? d->get<float>() : jr::Float(p, "defaultFloat", 0.0f);
    param.defaultInt = d != p.end() && d->is_number() ? static_cast<int>(d->get<double>()) : jr::Int(p, "defaultInt", 0);
    param.defaultBool = d != p.end() && d->is_boolean() ? d->get<bool>() : jr::Bool(p, "defaultBool", false);
    return param;
  });
  c->layers = ReadArray<AnimatorControllerLayer>(*doc, "layers", [&](const json& l) {
    AnimatorControllerLayer layer;
    layer.name = jr::String(l, "name", "Base Layer");
    layer.defaultWeight = jr::Float(l, "weight", jr::Float(l, "defaultWeight", 1.0f));
    layer.defaultState = jr::String(l, "defaultState");
    layer.states = ReadArray<AnimatorState>(l, "states", [&](const json& s) {
      AnimatorState st;
      st.name = jr::String(s, "name");
      st.tag = jr::String(s, "tag");
      st.length = jr::Float(s, "length", 1.0f);
      st.loop = jr::Bool(s, "loop", false);
      st.speed = jr::Float(s, "speed", 1.0f);
      st.speedParameter = jr::String(s, "speedParameter");
      // These events stay in file order, unlike a clip's, which set_events sorts.
      st.events = ReadArray<AnimationEvent>(s, "events", ReadEvent);
      st.transitions = ReadArray<AnimatorStateTransition>(
          s, "transitions", [&](const json& t) { return ReadTransition(t, where); });
      // A state's length must be above zero, so both zero and negative lengths become 1.
      if (st.length <= 0.0f) {
        Log::Warning(where + ": state '" + st.name + "' has no length; using 1 s");
        st.length = 1.0f;
      }
      return st;
    });
    layer.anyStateTransitions = ReadArray<AnimatorStateTransition>(
        l, "anyStateTransitions", [&](const json& t) { return ReadTransition(t, where); });
    // A destination that does not exist would silently never fire; say so once here.
    auto check = [&](const AnimatorStateTransition& t) {
      // An exit needs no destination state, so there is no name to look up.
      if (t.isExit) return;
      for (auto& s : layer.states)
        if (s.name == t.destinationState) return;
      Log::Warning(where + ": transition to unknown state '" + t.destinationState + "'");
    };
    // The check waits until layer.states is complete, since a transition may name a state that
    // comes later in the file. It only warns: the transition stays in the layer.
    for (auto& s : layer.states)
      for (auto& t : s.transitions) check(t);
    for (auto& t : layer.anyStateTransitions) check(t);
    return layer;
  });
  if (c->layers.empty()) Log::Warning(where + " has no layers");
  return c;
}

// Builds the clip from its timing and events, returning null when the document cannot be read. A
// length of zero is accepted here, unlike in a controller state; only a negative one is replaced.
std::unique_ptr<Object> LoadClip(const std::string& fullPath, const std::string& resourcePath) {
  auto doc = jr::ParseObjectFile(fullPath, "animation clip");
  if (!doc) return nullptr;
  const std::string where = "Animation clip '" + resourcePath + "'";
  auto clip = std::make_unique<AnimationClip>();
  clip->set_name(jr::LeafName(resourcePath));
  clip->length = jr::Float(*doc, "length", 1.0f);
  if (clip->length < 0.0f) {
    Log::Warning(where + ": negative length; using 0");
    clip->length = 0.0f;
  }
  clip->frameRate = jr::Float(*doc, "frameRate", 60.0f);
  clip->wrapMode = ReadWrap(*doc, where);
  clip->legacy = jr::Bool(*doc, "legacy", true);
  // set_events sorts by time, so the file may list events in any order.
  clip->set_events(ReadArray<AnimationEvent>(*doc, "events", ReadEvent));
  return clip;
}

// The loader stores the address of `kind`, not a copy, so the TypeInfo must outlive it.
template <class F>
ResourceLoader MakeLoader(const TypeInfo& kind, const char* extension, F&& load) {
  ResourceLoader loader;
  loader.kind = &kind;
  loader.extensions = {extension};
  loader.load = std::forward<F>(load);
  return loader;
}

}  // namespace

ENGINE_RESOURCE_LOADER(MakeLoader(AnimatorController::StaticType(), ".controller", LoadController));
ENGINE_RESOURCE_LOADER(MakeLoader(AnimationClip::StaticType(), ".anim", LoadClip));

}  // namespace engine
