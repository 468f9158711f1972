/*
 * Runs a controller's state machine layer by layer. Bind copies the controller's parameters and
 * start states into params_ and layers_, and EnsureBound rebuilds those copies when they belong to
 * another controller. Update advances each layer's current state, and the next one during a blend,
 * then tests transitions where no blend was running. Play replaces a layer's playback directly,
 * while cross-fades and transitions go through StartBlend. Events passed on the way are queued and
 * sent after the layer loop. States and parameters are matched by the hash of their names.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Animator);

namespace {
// Rates up to this size count as stopped and blends this short as instant, which keeps divisions
// by a rate finite.
constexpr double kTiny = 1e-9;
}

// Play, SetTrigger and ResetTrigger are overloaded on name and hash, so lambdas pick the string
// form. A bound Play uses the default layer and time: it searches the layers from 0 and leaves a
// state that is already current running.
void Animator::RegisterMethods(MethodTable& t) {
  t.AddBinding({"Play", ArgKind::String, [](Object& o, const MethodArg& a) {
                  static_cast<Animator&>(o).Play(detail::ArgAs<std::string>(a));
                }});
  t.AddBinding({"SetTrigger", ArgKind::String, [](Object& o, const MethodArg& a) {
                  static_cast<Animator&>(o).SetTrigger(detail::ArgAs<std::string>(a));
                }});
  t.AddBinding({"ResetTrigger", ArgKind::String, [](Object& o, const MethodArg& a) {
                  static_cast<Animator&>(o).ResetTrigger(detail::ArgAs<std::string>(a));
                }});
  t.Add("Rebind", &Animator::Rebind);
}

// Null both when nothing is set and when the object set is another kind of
// RuntimeAnimatorController.
AnimatorController* Animator::controller() const {
  return dynamic_cast<AnimatorController*>(controller_.get());
}

void Animator::set_runtimeAnimatorController(RuntimeAnimatorController* c) {
  controller_ = c;
  Bind();
}

void Animator::Awake() {
  if (controller_) Bind();
}

void Animator::OnEnable() {
  // The first enable keeps what Awake bound; a new bind follows only a disable that did not keep
  // the state.
  if (resetOnEnable_) Bind();
  resetOnEnable_ = false;
  AnimationSystem::Current().Add(this);
}

void Animator::OnDisable() {
  // The reset waits for the next enable, so queries on a disabled animator still see where it
  // stopped.
  if (!keepAnimatorStateOnDisable) resetOnEnable_ = true;
  AnimationSystem::Current().Remove(this);
}

// Discards parameter values and playback, then rebuilds them. layers_ has the order and size of
// the controller's layers, so one index serves both. Editing the same controller in place calls
// for Rebind, because EnsureBound compares only pointers.
void Animator::Bind() {
  boundTo_ = controller_;
  params_.clear();
  layers_.clear();
  AnimatorController* c = controller();
  // Set even without a controller, or each EnsureBound call would bind again.
  bound_ = true;
  if (!c) return;
  for (auto& p : c->parameters) {
    Param q;
    q.name = p.name;
    q.hash = p.nameHash();
    q.type = p.type;
    q.f = p.defaultFloat;
    q.i = p.defaultInt;
    // A trigger starts unset whatever default the controller gives it.
    q.b = p.type != AnimatorControllerParameterType::Trigger && p.defaultBool;
    params_.push_back(q);
  }
  for (size_t i = 0; i < c->layers.size(); ++i) {
    const AnimatorControllerLayer& src = c->layers[i];
    Layer l;
    // The first layer starts at full weight, whatever its defaultWeight says.
    l.weight = i == 0 ? 1.0f : src.defaultWeight;
    // -1 marks a layer without states, which Update skips. An empty or unknown default name leaves
    // the first state as the start.
    int start = src.states.empty() ? -1 : 0;
    for (size_t s = 0; s < src.states.size(); ++s)
      if (!src.defaultState.empty() && src.states[s].name == src.defaultState) start = static_cast<int>(s);
    l.current.state = start;
    layers_.push_back(l);
  }
}

void Animator::Rebind() { Bind(); }

// Binding is lazy and a const getter may be the first call to need it, hence the const_cast. False
// means there is no controller to play.
bool Animator::EnsureBound() const {
  if (!bound_ || boundTo_.get() != controller_.get()) const_cast<Animator*>(this)->Bind();
  return controller() != nullptr;
}

// Warns once per animator, since callers may set parameters every frame; assigning a controller
// later does not rearm it.
void Animator::WarnNoController() const {
  if (warnedNoController_) return;
  warnedNoController_ = true;
  Log::Warning("Animator on '" + gameObject()->name() + "' has no controller to play", this);
}

// Points into the controller's own list, so the result must not be kept across a change to that
// list. A state of -1 gives null.
const AnimatorState* Animator::StateAt(int layer, int state) const {
  AnimatorController* c = controller();
  if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return nullptr;
  auto& states = c->layers[static_cast<size_t>(layer)].states;
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  return &states[static_cast<size_t>(state)];
}

// Accepts the hash of a short name or of layer.state: both Idle and Base.Idle find the state Idle
// in layer Base. The first match wins, and -1 means none.
int Animator::FindStateIndex(int layer, int hash) const {
  AnimatorController* c = controller();
  if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return -1;
  const AnimatorControllerLayer& l = c->layers[static_cast<size_t>(layer)];
  for (size_t s = 0; s < l.states.size(); ++s) {
    const std::string& n = l.states[s].name;
    if (StateNameHash(n) == hash || StateNameHash(l.name + "." + n) == hash) return static_cast<int>(s);
  }
  return -1;
}

// Turns a hash and a requested layer into real indices, with a warning on failure. state must
// arrive as -1, because the search over layers runs only while it is negative. A negative layer is
// overwritten with the first one that has the state.
bool Animator::Resolve(int hash, int& layer, int& state, const char* what) {
  if (!EnsureBound()) {
    WarnNoController();
    return false;
  }
  if (layer >= layerCount()) {
    Log::Warning(std::string(what) + ": layer " + std::to_string(layer) + " does not exist", this);
    return false;
  }
  if (layer >= 0) {
    state = FindStateIndex(layer, hash);
  } else {
    for (int l = 0; l < layerCount() && state < 0; ++l) {
      state = FindStateIndex(l, hash);
      if (state >= 0) layer = l;
    }
  }
  if (state < 0) {
    Log::Warning(std::string(what) + ": state could not be found on '" + gameObject()->name() + "'", this);
    return false;
  }
  return true;
}

// Cycles per second: speed 2 with a multiplier of 1.5 on a 6 second state gives 0.5. The sign
// gives the direction of play, and 0 means stopped. A speed parameter that is missing or not a
// Float leaves the multiplier at 1.
double Animator::StateRate(const AnimatorState& s) const {
  double mult = 1.0;
  if (!s.speedParameter.empty()) {
    int h = StateNameHash(s.speedParameter);
    for (auto& p : params_)
      if (p.hash == h && p.type == AnimatorControllerParameterType::Float) mult = p.f;
  }
  // A zero length would divide by zero, so it counts as one second. Advance makes the same choice,
  // which keeps event marks and rate in the same units.
  double length = s.length > 0 ? s.length : 1.0;
  return static_cast<double>(s.speed) * mult / length;
}

AnimatorStateInfo Animator::InfoFor(int layer, const Playback& p) const {
  AnimatorStateInfo info;
  const AnimatorState* s = StateAt(layer, p.state);
  if (!s) return info;
  const std::string& layerName = controller()->layers[static_cast<size_t>(layer)].name;
  info.shortNameHash = StateNameHash(s->name);
  info.fullPathHash = StateNameHash(layerName + "." + s->name);
  info.tagHash = StateNameHash(s->tag);
  info.normalizedTime = static_cast<float>(p.time);
  info.speed = s->speed;
  double rate = StateRate(*s);
  // Undoes StateRate to recover the multiplier: rate 0.5, length 6 and speed 2 give 1.5. A speed
  // of 0 cannot be divided out, so 1 is reported.
  info.speedMultiplier = s->speed != 0 ? static_cast<float>(rate * (s->length > 0 ? s->length : 1.0) / s->speed) : 1.0f;
  // Seconds per cycle at this rate, before the animator's own speed: a rate of 0.5 gives 2. A
  // stopped state reports its plain length.
  info.length = std::fabs(rate) > kTiny ? static_cast<float>(1.0 / std::fabs(rate)) : s->length;
  info.loop = s->loop;
  return info;
}

// ---- parameters ----

Animator::Param* Animator::FindParam(int hash, AnimatorControllerParameterType type, const char* what) {
  // Shares the lookup with the const getters; the entry belongs to this non-const animator, so it
  // may be written to.
  return const_cast<Param*>(FindParamConst(hash, type, what));
}

// Null means no controller, no such parameter or the wrong type; setters then do nothing and
// getters return 0 or false. The first entry with the hash decides, so a type mismatch ends the
// search.
const Animator::Param* Animator::FindParamConst(int hash, AnimatorControllerParameterType type,
                                                const char* what) const {
  if (!EnsureBound()) {
    WarnNoController();
    return nullptr;
  }
  for (auto& p : params_) {
    if (p.hash != hash) continue;
    // Bools and triggers share storage and may be used for each other.
    bool boolish = (p.type == AnimatorControllerParameterType::Bool ||
                    p.type == AnimatorControllerParameterType::Trigger) &&
                   (type == AnimatorControllerParameterType::Bool ||
                    type == AnimatorControllerParameterType::Trigger);
    if (p.type == type || boolish) return &p;
    Log::Warning(std::string(what) + ": parameter '" + p.name + "' has another type", this);
    return nullptr;
  }
  Log::Warning(std::string(what) + ": parameter (hash " + std::to_string(hash) + ") does not exist on '" +
                   gameObject()->name() + "'",
               this);
  return nullptr;
}

void Animator::SetFloat(std::string_view n, float v) { SetFloat(StringToHash(n), v); }
void Animator::SetFloat(int id, float v) {
  if (Param* p = FindParam(id, AnimatorControllerParameterType::Float, "SetFloat")) p->f = v;
}
void Animator::SetFloat(std::string_view n, float value, float dampTime, float deltaTime) {
  Param* p = FindParam(StringToHash(n), AnimatorControllerParameterType::Float, "SetFloat");
  if (!p) return;
  // Without a damping time or elapsed time the value is set outright, which also avoids dividing
  // by zero.
  if (dampTime <= 0.0f || deltaTime <= 0.0f) {
    p->f = value;
    return;
  }
  // Closes a share of the gap: from 0 towards 10 with dampTime 0.2 and deltaTime 0.05, successive
  // calls give 2.5, then 4.375. The cap at 1 stops a long frame from overshooting.
  p->f += (value - p->f) * std::min(1.0f, deltaTime / dampTime);
}
float Animator::GetFloat(std::string_view n) const { return GetFloat(StringToHash(n)); }
float Animator::GetFloat(int id) const {
  const Param* p = FindParamConst(id, AnimatorControllerParameterType::Float, "GetFloat");
  return p ? p->f : 0.0f;
}

void Animator::SetInteger(std::string_view n, int v) { SetInteger(StringToHash(n), v); }
void Animator::SetInteger(int id, int v) {
  if (Param* p = FindParam(id, AnimatorControllerParameterType::Int, "SetInteger")) p->i = v;
}
int Animator::GetInteger(std::string_view n) const { return GetInteger(StringToHash(n)); }
int Animator::GetInteger(int id) const {
  const Param* p = FindParamConst(id, AnimatorControllerParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}

void Animator::SetBool(std::string_view n, bool v) { SetBool(StringToHash(n), v); }
void Animator::SetBool(int id, bool v) {
  if (Param* p = FindParam(id, AnimatorControllerParameterType::Bool, "SetBool")) p->b = v;
}
bool Animator::GetBool(std::string_view n) const { return GetBool(StringToHash(n)); }
bool Animator::GetBool(int id) const {
  const Param* p = FindParamConst(id, AnimatorControllerParameterType::Bool, "GetBool");
  return p && p->b;
}

void Animator::SetTrigger(std::string_view n) { SetTrigger(StringToHash(n)); }
void Animator::SetTrigger(int id) {
  if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) { ResetTrigger(StringToHash(n)); }
void Animator::ResetTrigger(int id) {
  if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->b = false;
}

// The returned copies carry the present values, not the controller's defaults.
std::vector<AnimatorControllerParameter> Animator::parameters() const {
  EnsureBound();
  std::vector<AnimatorControllerParameter> out;
  for (auto& p : params_) out.push_back({p.name, p.type, p.f, p.i, p.b});
  return out;
}

// ---- playback ----

void Animator::Play(std::string_view n, int layer, float t) { Play(StringToHash(n), layer, t); }

void Animator::Play(int hash, int layer, float normalizedTime) {
  int state = -1;
  if (!Resolve(hash, layer, state, "Animator.Play")) return;
  Layer& l = layers_[static_cast<size_t>(layer)];
  // kNoTime is minus infinity. A current state that is not blending away carries on; during a
  // blend it restarts from 0 instead.
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    if (l.current.state == state && !l.inTransition) return;
    normalizedTime = 0.0f;
  }
  l.inTransition = false;
  // Dropping the blend makes this a hard cut. The last field marks the playback fresh, so an event
  // exactly at the start time fires on the first step.
  l.current = {state, normalizedTime, true};
}

void Animator::PlayInFixedTime(std::string_view n, int layer, float fixedTime) {
  int state = -1;
  if (!Resolve(StringToHash(n), layer, state, "Animator.PlayInFixedTime")) return;
  // kNoTime goes on unconverted: multiplied by a rate of 0 it would become NaN and no longer be
  // recognised.
  if (std::isinf(fixedTime) && fixedTime < 0) {
    Play(StringToHash(n), layer, kNoTime);
    return;
  }
  const AnimatorState* s = StateAt(layer, state);
  // Seconds become cycles: 1.5 seconds at a rate of 0.5 starts at 0.75. Resolve has filled in
  // layer, so Play looks only there.
  Play(StringToHash(n), layer, static_cast<float>(fixedTime * std::fabs(StateRate(*s))));
}

void Animator::CrossFade(std::string_view n, float d, int layer, float offset, float tt) {
  CrossFade(StringToHash(n), d, layer, offset, tt);
}

void Animator::CrossFade(int hash, float duration, int layer, float offset, float transitionTime) {
  int state = -1;
  if (!Resolve(hash, layer, state, "Animator.CrossFade")) return;
  Layer& l = layers_[static_cast<size_t>(layer)];
  if (std::isinf(offset) && offset < 0) {
    // Lets a caller ask for the same state every frame without restarting the blend each time.
    if ((l.inTransition && l.next.state == state) || (!l.inTransition && l.current.state == state)) return;
    offset = 0.0f;
  }
  const AnimatorState* from = StateAt(layer, l.current.state);
  // Seconds in one source cycle: at a rate of 0.5 that is 2, so a duration of 0.25 becomes 0.5
  // seconds. A missing or stopped source gives 0, and StartBlend then jumps straight to the
  // target.
  double cycle = from && std::fabs(StateRate(*from)) > kTiny ? 1.0 / std::fabs(StateRate(*from)) : 0.0;
  double seconds = static_cast<double>(duration) * cycle;
  StartBlend(layer, state, seconds, offset, duration, false, false);
  // StartBlend zeroes elapsed, so the head start is applied afterwards; a transitionTime of 0.5
  // begins half-way through. After an instant jump there is no blend to advance.
  if (l.inTransition) l.elapsed = seconds * transitionTime;
}

void Animator::CrossFadeInFixedTime(std::string_view n, float d, int layer, float offset, float tt) {
  CrossFadeInFixedTime(StringToHash(n), d, layer, offset, tt);
}

void Animator::CrossFadeInFixedTime(int hash, float duration, int layer, float fixedOffset,
                                    float transitionTime) {
  int state = -1;
  if (!Resolve(hash, layer, state, "Animator.CrossFadeInFixedTime")) return;
  const AnimatorState* to = StateAt(layer, state);
  // The offset is converted at the target's rate, since that is the state it applies to; the
  // duration is already in seconds.
  double offset = static_cast<double>(fixedOffset) * std::fabs(StateRate(*to));
  StartBlend(layer, state, duration, offset, duration, true, false);
  Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.inTransition) l.elapsed = static_cast<double>(duration) * transitionTime;
}

// Shared by cross-fades and transitions. seconds drives the blend, while durationValue, fixed and
// anyState are kept only for GetAnimatorTransitionInfo.
void Animator::StartBlend(int layerIndex, int state, double seconds, double offset, float durationValue,
                          bool fixed, bool anyState) {
  Layer& l = layers_[static_cast<size_t>(layerIndex)];
  // A new blend during a blend starts from where the old one was heading.
  if (l.inTransition) l.current = l.next;
  l.inTransition = false;
  // Too short to blend, or nothing to blend from: the target becomes current at once.
  if (seconds <= kTiny || l.current.state < 0) {
    l.current = {state, offset, true};
    return;
  }
  // Source and target both advance from here on; Update moves the target into current when the
  // blend ends.
  l.next = {state, offset, true};
  l.inTransition = true;
  l.elapsed = 0.0;
  l.duration = seconds;
  l.durationValue = durationValue;
  l.fixedDuration = fixed;
  l.fromAnyState = anyState;
}

// ---- stepping ----

void Animator::Advance(int layerIndex, Playback& p, double dt, std::vector<PendingEvent>& events) {
  const AnimatorState* s = StateAt(layerIndex, p.state);
  if (!s) return;
  double prev = p.time;
  p.time += dt * StateRate(*s);
  if (fireEvents && !s->events.empty()) {
    double length = s->length > 0 ? s->length : 1.0;
    for (auto& e : s->events) {
      // Event times are seconds and marks are cycles. An event at 0.5 in a looping 2 second state
      // has mark 0.25, so a step from 0.2 to 2.3 queues it three times, at 0.25, 1.25 and 2.25.
      int n = CountMarkPasses(prev, p.time, e.time / length, s->loop, p.fresh);
      for (int k = 0; k < n; ++k) events.push_back({e});
    }
  }
  // Cleared even with events off, so turning fireEvents on later does not bring back an event at
  // the start time.
  p.fresh = false;
}

void Animator::Update(float deltaTime) {
  if (!EnsureBound()) return;
  double dt = static_cast<double>(deltaTime) * speed;
  std::vector<PendingEvent> events;
  for (int i = 0; i < layerCount(); ++i) {
    Layer& l = layers_[static_cast<size_t>(i)];
    if (l.current.state < 0) continue;
    // Saved now because Advance moves the time and clears the flag.
    double prev = l.current.time;
    bool fresh = l.current.fresh;
    Advance(i, l.current, dt, events);
    if (l.inTransition) {
      Advance(i, l.next, dt, events);
      // The absolute value lets a blend finish when playback runs backwards.
      l.elapsed += std::fabs(dt);
      // The tolerance ends the blend on time when rounding leaves the sum just short. The target
      // keeps the time it reached while blending.
      if (l.elapsed >= l.duration - kTiny) {
        l.current = l.next;
        l.inTransition = false;
      }
    } else {
      // Tests the stretch just played. A fresh state's stretch begins a hair earlier, so an exit
      // time exactly at its start, such as 0, counts as crossed.
      TryTransitions(i, fresh ? prev - kTiny : prev, l.current.time);
    }
  }
  // Events go out last because a handler may call Play or swap the controller, which would change
  // layers_ during the loop. A handler may also destroy the object, hence the check before each
  // event.
  GameObject* go = gameObject();
  for (auto& pe : events) {
    if (!IsAlive(go)) break;
    SendAnimationEvent(*go, pe.event);
  }
}

// A null source marks an any-state transition: its exit time is not tested, and
// canTransitionToSelf matters only there.
bool Animator::TransitionReady(int layerIndex, const AnimatorStateTransition& t,
                               const AnimatorState* source, double prev, double now, bool fresh) const {
  if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire forever
  int dest = Destination(layerIndex, t);
  if (dest < 0) return false;
  if (!source && !t.canTransitionToSelf && dest == layers_[static_cast<size_t>(layerIndex)].current.state)
    return false;
  if (source && t.hasExitTime) {
    // On a loop an exit time below 1 comes round each cycle: 0.75 is met by a step from 2.7 to 2.8
    // but not by one from 2.8 to 2.9. Otherwise it is a threshold: 1.5 stays met from there on, so
    // conditions may come true later.
    bool reached = source->loop && t.exitTime < 1.0f
                       ? CountMarkPasses(prev, now, t.exitTime, true, fresh) > 0
                       : now >= t.exitTime;
    if (!reached) return false;
  }
  for (auto& c : t.conditions) {
    int h = StateNameHash(c.parameter);
    const Param* p = nullptr;
    for (auto& q : params_)
      if (q.hash == h) p = &q;
    // Conditions are joined by and; one that names an unknown parameter blocks the transition.
    if (!p) return false;
    double value = p->type == AnimatorControllerParameterType::Int ? p->i : p->f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p->b; break;
      case AnimatorConditionMode::IfNot: ok = !p->b; break;
      case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = value < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = std::fabs(value - c.threshold) < 1e-6; break;
      case AnimatorConditionMode::NotEqual: ok = std::fabs(value - c.threshold) >= 1e-6; break;
    }
    if (!ok) return false;
  }
  return true;
}

// An exit leads back to the layer's default state, or to its first state when none has that name.
// -1 means nowhere to go, and TransitionReady then refuses.
int Animator::Destination(int layerIndex, const AnimatorStateTransition& t) const {
  if (t.isExit) {
    const AnimatorControllerLayer& l = controller()->layers[static_cast<size_t>(layerIndex)];
    for (size_t s = 0; s < l.states.size(); ++s)
      if (l.states[s].name == l.defaultState) return static_cast<int>(s);
    return l.states.empty() ? -1 : 0;
  }
  return FindStateIndex(layerIndex, StateNameHash(t.destinationState));
}

bool Animator::TryTransitions(int layerIndex, double prev, double now) {
  const AnimatorControllerLayer& cl = controller()->layers[static_cast<size_t>(layerIndex)];
  const AnimatorState* current = StateAt(layerIndex, layers_[static_cast<size_t>(layerIndex)].current.state);
  const AnimatorStateTransition* chosen = nullptr;
  bool anyState = false;
  // Any-state transitions come before the state's own, and in each list the first ready one wins,
  // so list order is priority.
  for (auto& t : cl.anyStateTransitions)
    if (TransitionReady(layerIndex, t, nullptr, prev, now, false)) {
      chosen = &t;
      anyState = true;
      break;
    }
  if (!chosen && current)
    for (auto& t : current->transitions)
      if (TransitionReady(layerIndex, t, current, prev, now, false)) {
        chosen = &t;
        break;
      }
  // Triggers are cleared only past this point, so those read by refused transitions stay set for a
  // later frame.
  if (!chosen) return false;
  // Triggers are used up by the transition that read them.
  for (auto& c : chosen->conditions) {
    int h = StateNameHash(c.parameter);
    for (auto& p : params_)
      if (p.hash == h && p.type == AnimatorControllerParameterType::Trigger) p.b = false;
  }
  double seconds = chosen->duration;
  if (!chosen->hasFixedDuration) {
    double rate = current ? std::fabs(StateRate(*current)) : 0.0;
    // Relative durations count source cycles: 0.25 at a rate of 0.5 lasts 0.5 seconds. A stopped
    // source has no cycle time, so the change is instant.
    seconds = rate > kTiny ? chosen->duration / rate : 0.0;
  }
  // The destination is a valid index here, since TransitionReady has refused negative ones.
  StartBlend(layerIndex, Destination(layerIndex, *chosen), seconds, chosen->offset, chosen->duration,
             chosen->hasFixedDuration, anyState);
  return true;
}

// ---- queries ----

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  EnsureBound();
  // Binding without a controller leaves layers_ empty, so this range check covers that case too.
  if (layer < 0 || layer >= layerCount()) return {};
  return InfoFor(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  EnsureBound();
  if (layer < 0 || layer >= layerCount() || !layers_[static_cast<size_t>(layer)].inTransition) return {};
  return InfoFor(layer, layers_[static_cast<size_t>(layer)].next);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  EnsureBound();
  AnimatorTransitionInfo info;
  if (layer < 0 || layer >= layerCount()) return info;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (!l.inTransition) return info;
  const AnimatorState* from = StateAt(layer, l.current.state);
  const AnimatorState* to = StateAt(layer, l.next.state);
  const std::string& layerName = controller()->layers[static_cast<size_t>(layer)].name;
  // Builds text such as Idle -> Run or AnyState -> Run, so callers can compare nameHash with
  // StringToHash of the same text; fullPathHash puts the layer name and a dot in front.
  std::string name = (l.fromAnyState ? std::string("AnyState") : (from ? from->name : std::string())) +
                     " -> " + (to ? to->name : std::string());
  info.nameHash = StateNameHash(name);
  info.fullPathHash = StateNameHash(layerName + "." + name);
  // Capped because a transitionTime above 1 puts elapsed past the duration.
  info.normalizedTime = l.duration > 0 ? static_cast<float>(std::min(1.0, l.elapsed / l.duration)) : 1.0f;
  info.duration = l.durationValue;
  info.hasFixedDuration = l.fixedDuration;
  info.anyState = l.fromAnyState;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  EnsureBound();
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

// Takes short or full path hashes, but needs a real layer: unlike in Play, -1 finds nothing.
bool Animator::HasState(int layer, int stateId) const {
  EnsureBound();
  return FindStateIndex(layer, stateId) >= 0;
}

// Reads the controller directly, so it needs no binding.
std::string Animator::GetLayerName(int layer) const {
  AnimatorController* c = controller();
  if (!c || layer < 0 || layer >= static_cast<int>(c->layers.size())) return {};
  return c->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
  AnimatorController* c = controller();
  if (!c) return -1;
  for (size_t i = 0; i < c->layers.size(); ++i)
    if (c->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  EnsureBound();
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureBound();
  if (layer < 0 || layer >= layerCount()) {
    Log::Warning("SetLayerWeight: layer " + std::to_string(layer) + " does not exist", this);
    return;
  }
  // Lasts until the next Bind, which restores the starting weight.
  layers_[static_cast<size_t>(layer)].weight = weight;
}

void Animator::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  // A visitor that writes controller_ bypasses the setter; EnsureBound sees the different pointer
  // on the next use and binds then. Parameter values and playback positions are not visited.
  v("controller", controller_);
  v("speed", speed);
  v("applyRootMotion", applyRootMotion);
  v("updateMode", updateMode);
  v("cullingMode", cullingMode);
  v("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
  v("fireEvents", fireEvents);
}

}  // namespace engine
