/*
 * Plays clips through named states, which are built on first use from the clip list and the
 * default clip. Play, CrossFade and Blend only set a state's enabled flag, weight, target and fade
 * rate; Step then advances time, gathers the clip events passed, moves the weights and stops
 * finished states. OnEnable adds the component to AnimationSystem, and OnDisable removes it and
 * stops every state.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_event.h"
#include "engine/anim/animation_system.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

ENGINE_REGISTER(Animation);

Animation::Animation() = default;
Animation::~Animation() = default;

// These bindings take no argument, so Play called by name plays the default clip with the default
// mode.
void Animation::RegisterMethods(MethodTable& t) {
  t.AddBinding({"Play", ArgKind::None, [](Object& o, const MethodArg&) { static_cast<Animation&>(o).Play(); }});
  t.AddBinding({"Stop", ArgKind::None, [](Object& o, const MethodArg&) { static_cast<Animation&>(o).Stop(); }});
}

AnimationClip* Animation::clip() const { return clip_.get(); }

// Before the states are built it is enough to store the clip, as EnsureStates will add it.
// Afterwards a state is added here, unless one with that name exists. The previous clip's state
// remains.
void Animation::set_clip(AnimationClip* c) {
  clip_ = c;
  if (c && statesBuilt_ && !GetState(c->name())) states_.push_back(std::make_unique<AnimationState>(c->name(), c));
}

// Runs once; later additions must go into states_ directly, as set_clip and AddClip do. The first
// clip with a given name wins, and the list comes before the default clip.
void Animation::EnsureStates() {
  if (statesBuilt_) return;
  statesBuilt_ = true;
  auto add = [this](AnimationClip* c) {
    if (!c) return;
    for (auto& s : states_)
      if (s->name() == c->name()) return;
    states_.push_back(std::make_unique<AnimationState>(c->name(), c));
  };
  for (auto& c : clips_) add(c.get());
  add(clip_.get());
}

// The state belongs to states_. Its address survives additions, since the vector holds pointers,
// but not RemoveClip.
AnimationState* Animation::GetState(std::string_view name) {
  EnsureStates();
  for (auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<AnimationState*> Animation::states() {
  EnsureStates();
  std::vector<AnimationState*> out;
  for (auto& s : states_) out.push_back(s.get());
  return out;
}

// The state's own mode comes first, then the component's, then Once. The clip's wrapMode is not
// consulted here.
WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  if (wrapMode != WrapMode::Default) return wrapMode;
  return WrapMode::Once;
}

void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.weight = 0.0f;
  s.time_ = 0.0;
  // Marks the next step as the first, so that an event exactly at the start time is counted too.
  s.fresh_ = true;
  s.fadeRate_ = 0.0f;
  s.stopWhenFaded_ = false;
}

bool Animation::Play(PlayMode mode) {
  AnimationClip* c = clip_.get();
  if (!c) {
    Log::Warning("Animation.Play: '" + gameObject()->name() + "' has no default clip", this);
    return false;
  }
  // The lookup is by name, so an existing state with the clip's name is played even if it holds
  // another clip.
  return Play(c->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* s = GetState(name);
  if (!s) {
    Log::Warning("Animation.Play: no state '" + std::string(name) + "' on '" + gameObject()->name() + "'", this);
    return false;
  }
  for (auto& o : states_)
    if (o.get() != s && o->enabled && (mode == PlayMode::StopAll || o->layer == s->layer)) StopState(*o);
  if (!s->enabled) {
    s->time_ = 0.0;
    s->fresh_ = true;
  }
  s->enabled = true;
  s->weight = 1.0f;
  s->targetWeight_ = 1.0f;
  s->fadeRate_ = 0.0f;
  s->stopWhenFaded_ = false;
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  AnimationState* s = GetState(name);
  if (!s) {
    Log::Warning("Animation.CrossFade: no state '" + std::string(name) + "' on '" + gameObject()->name() + "'", this);
    return;
  }
  // An instant fade goes through Play, which also avoids dividing by zero below.
  if (fadeLength <= 0.0f) {
    Play(name, mode);
    return;
  }
  if (!s->enabled) {
    s->time_ = 0.0;
    s->fresh_ = true;
    s->weight = 0.0f;
  }
  s->enabled = true;
  s->targetWeight_ = 1.0f;
  // The rate is weight per second, whatever the distance left. With fadeLength 0.5 it is 2, so a
  // state already at 0.4 reaches 1 after 0.3 s.
  s->fadeRate_ = 1.0f / fadeLength;
  // Clears the mark left by an earlier fade-out; otherwise the state would stop on reaching full
  // weight.
  s->stopWhenFaded_ = false;
  for (auto& o : states_) {
    if (o.get() == s || !o->enabled || (mode != PlayMode::StopAll && o->layer != s->layer)) continue;
    o->targetWeight_ = 0.0f;
    o->fadeRate_ = 1.0f / fadeLength;
    o->stopWhenFaded_ = true;
  }
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
  AnimationState* s = GetState(name);
  if (!s) {
    Log::Warning("Animation.Blend: no state '" + std::string(name) + "'", this);
    return;
  }
  if (!s->enabled) {
    s->time_ = 0.0;
    s->fresh_ = true;
    s->weight = 0.0f;
    s->enabled = true;
  }
  s->targetWeight_ = targetWeight;
  // A state blended to 0 stays enabled and keeps advancing, unlike one faded out by CrossFade.
  s->stopWhenFaded_ = false;
  if (fadeLength <= 0.0f) {
    s->weight = targetWeight;
    s->fadeRate_ = 0.0f;
  } else {
    s->fadeRate_ = 1.0f / fadeLength;
  }
}

void Animation::Stop() {
  EnsureStates();
  for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) StopState(*s);
}

void Animation::Rewind() {
  EnsureStates();
  for (auto& s : states_) s->set_time(0.0f);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->set_time(0.0f);
}

void Animation::Sample() { EnsureStates(); }

// Needs no EnsureStates, since a state cannot be enabled before it is built. A clamped state
// holding at its end still counts as playing.
bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  for (auto& s : states_)
    if (s->name() == name) return s->enabled;
  return false;
}

void Animation::AddClip(AnimationClip* c, const std::string& newName) {
  if (!c) return;
  // The states must exist before the clip joins clips_, or a later build would add it a second
  // time under its own name. If newName is taken, the clip is ignored.
  EnsureStates();
  if (GetState(newName)) return;
  clips_.emplace_back(c);
  states_.push_back(std::make_unique<AnimationState>(newName, c));
}

void Animation::RemoveClip(std::string_view name) {
  EnsureStates();
  std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->name() == name; });
}

int Animation::GetClipCount() const { return static_cast<int>(states_.size()); }

AnimationClip* Animation::GetClip(std::string_view name) {
  AnimationState* s = GetState(name);
  return s ? s->clip() : nullptr;
}

void Animation::Step(float deltaTime) {
  EnsureStates();
  GameObject* go = gameObject();
  std::vector<AnimationEvent> events;
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    double len = s.length();
    double prev = s.time_;
    s.time_ += static_cast<double>(deltaTime) * s.speed;
    WrapMode wrap = EffectiveWrap(s);
    bool loops = wrap == WrapMode::Loop || wrap == WrapMode::PingPong;
    if (AnimationClip* c = s.clip(); c && len > 0)
      for (auto& e : c->events()) {
        // Times are divided by the length so that one lap is 1. For a looping 2 s clip with an
        // event at 0.5 s, a step from 3.9 s to 4.6 s becomes 1.95 to 2.3 with the mark at 0.25,
        // which is one pass, at 2.25.
        int n = CountMarkPasses(prev / len, s.time_ / len, e.time / len, loops, s.fresh_);
        for (int k = 0; k < n; ++k) events.push_back(e);
      }
    s.fresh_ = false;
    if (s.fadeRate_ > 0.0f) {
      float step = s.fadeRate_ * std::fabs(deltaTime);
      // Clamping to the target makes the exact comparison below dependable: 0.95 plus a step of
      // 0.1 lands on 1, not 1.05.
      s.weight = s.weight < s.targetWeight_ ? std::min(s.targetWeight_, s.weight + step)
                                            : std::max(s.targetWeight_, s.weight - step);
      if (s.weight == s.targetWeight_) {
        s.fadeRate_ = 0.0f;
        if (s.stopWhenFaded_) {
          StopState(s);
          continue;
        }
      }
    }
    // A clip that plays once stops (and rewinds) at its end; clamped clips hold there.
    if ((wrap == WrapMode::Once || wrap == WrapMode::Default) && (s.time_ >= len || s.time_ < 0)) StopState(s);
  }
  // Events go out after the loop because a handler may add or remove states while it runs. A
  // handler may also destroy the object, so each send checks it first; only locals are used from
  // here on.
  for (auto& e : events) {
    if (!IsAlive(go)) break;
    SendAnimationEvent(*go, e);
  }
}

void Animation::OnEnable() {
  AnimationSystem::Current().Add(this);
  if (playAutomatically && clip_) Play();
}

void Animation::OnDisable() {
  AnimationSystem::Current().Remove(this);
  Stop();
}

void Animation::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("clip", clip_);
  v("animations", clips_);
  v("playAutomatically", playAutomatically);
  v("wrapMode", wrapMode);
  v("animatePhysics", animatePhysics);
}

}  // namespace engine
