/*
 * Creates tweens in the current world's TweenSystem and controls them in bulk. Factories obtain a
 * tween from Create, which applies the defaults and lists it for ticking, and then initialize it.
 * Controls and queries pair a small matcher (by target, string id, int id or anything) with a
 * shared loop over System().Live(), which returns a copied list of live top-level tweens. No state
 * is kept here: the tweens and the defaults belong to the world's system.
 */
#include "engine/tween/tweens.h"

#include <memory>

#include "engine/scene/world.h"
#include "engine/tween/delayed_call.h"

namespace engine {
namespace Tweens {
namespace {

// The getter and setter share ownership of one heap value, which therefore lives as long as either
// of them. Startup reads `from` through the getter, and each later update stores the new value
// before reporting it.
template <class T, class F>
std::shared_ptr<ValueTween<T>> Virtual(T from, T to, float duration, F onUpdate) {
  auto value = std::make_shared<T>(from);
  auto t = System().Create<ValueTween<T>>();
  t->Init([value] { return *value; },
          [value, onUpdate = std::move(onUpdate)](const T& v) {
            *value = v;
            // An empty std::function throws when called, so a missing callback is skipped and the
            // tween still runs.
            if (onUpdate) onUpdate(v);
          },
          to, duration);
  return t;
}

// Applies `action` to each live top-level tween matching `match`, on a snapshot so that
// callbacks run by the action may create or kill tweens.
template <class Match, class Action>
int ForEach(Match match, Action action) {
  int n = 0;
  for (const TweenPtr& t : System().Live()) {
    // Live() filtered the list already, but a callback run by an earlier action may have killed a
    // tween further on. Such a tween is neither acted on nor counted.
    if (!t->IsActive() || !match(*t)) continue;
    action(*t);
    ++n;
  }
  return n;
}

// A null target matches nothing; without that test it would match tweens that have no target. The
// pointer is only compared, never dereferenced.
auto ByTarget(const Object* target) {
  return [target](const Tween& t) { return target && t.target() == target; };
}
// The lambda keeps its own copy of the id. An empty id matches nothing, so tweens that were never
// given one are not caught by accident.
auto ById(const std::string& id) {
  return [id](const Tween& t) { return !id.empty() && t.stringId() == id; };
}
// No value is reserved here: zero and negative ids are compared like the rest.
auto ByIntId(int id) {
  return [id](const Tween& t) { return t.intId() == id; };
}
auto Any() {
  return [](const Tween&) { return true; };
}

// Stops at the first match. With alsoCheckPlaying a paused tween does not count; without it, being
// live is enough.
template <class Match>
bool AnyMatching(Match match, bool alsoCheckPlaying) {
  for (const TweenPtr& t : System().Live())
    if (match(*t) && (!alsoCheckPlaying || t->IsPlaying())) return true;
  return false;
}

// The result shares ownership of its tweens. While a caller holds one, TweenSystem::Sweep sees a
// use count above 1 and will not put it in the pool for reuse.
template <class Match>
std::vector<TweenPtr> Matching(Match match, bool playingOnly) {
  std::vector<TweenPtr> out;
  for (const TweenPtr& t : System().Live())
    if (match(*t) && (!playingOnly || t->IsPlaying())) out.push_back(t);
  return out;
}

}  // namespace

// Looks the world up on each call, so a reference kept across a change of world would still point
// at the earlier world's system.
TweenSystem& System() { return World::Current().System<TweenSystem>(); }

std::shared_ptr<ValueTween<float>> Value(float from, float to, float duration,
                                         std::function<void(float)> onUpdate) {
  return Virtual(from, to, duration, std::move(onUpdate));
}
std::shared_ptr<ValueTween<Vector2>> Value(Vector2 from, Vector2 to, float duration,
                                           std::function<void(Vector2)> onUpdate) {
  return Virtual(from, to, duration, std::move(onUpdate));
}
std::shared_ptr<ValueTween<Vector3>> Value(Vector3 from, Vector3 to, float duration,
                                           std::function<void(Vector3)> onUpdate) {
  return Virtual(from, to, duration, std::move(onUpdate));
}
std::shared_ptr<ValueTween<Color>> Value(Color from, Color to, float duration,
                                         std::function<void(Color)> onUpdate) {
  return Virtual(from, to, duration, std::move(onUpdate));
}

// Create must come first because it applies the defaults; the delay, callback and clock choice are
// then set on top of them. The clock choice decides which delta time the system passes to Tick.
TweenPtr DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
  auto t = System().Create<DelayedCallTween>();
  t->Init(delay, std::move(callback));
  t->SetUpdate(ignoreTimeScale);
  return t;
}

// A sequence is itself a top-level tween, listed and ticked by the system like the others.
SequencePtr NewSequence() { return System().Create<Sequence>(); }

int Kill(const Object* target, bool complete) {
  return ForEach(ByTarget(target), [complete](Tween& t) { t.Kill(complete); });
}
int Kill(const std::string& id, bool complete) {
  return ForEach(ById(id), [complete](Tween& t) { t.Kill(complete); });
}
int Kill(int id, bool complete) {
  return ForEach(ByIntId(id), [complete](Tween& t) { t.Kill(complete); });
}
int KillAll(bool complete) {
  return ForEach(Any(), [complete](Tween& t) { t.Kill(complete); });
}
int Pause(const Object* target) {
  return ForEach(ByTarget(target), [](Tween& t) { t.Pause(); });
}
int Pause(const std::string& id) {
  return ForEach(ById(id), [](Tween& t) { t.Pause(); });
}
int Play(const Object* target) {
  return ForEach(ByTarget(target), [](Tween& t) { t.Play(); });
}
int Play(const std::string& id) {
  return ForEach(ById(id), [](Tween& t) { t.Play(); });
}
// Callbacks that run during completion may create tweens; those are not in the snapshot, so this
// call does not complete them too.
int Complete(const Object* target) {
  return ForEach(ByTarget(target), [](Tween& t) { t.Complete(); });
}
int Complete(const std::string& id) {
  return ForEach(ById(id), [](Tween& t) { t.Complete(); });
}
// Reaches live tweens only: one that has been killed is no longer in the snapshot and cannot be
// restarted from here.
int Restart(const Object* target) {
  return ForEach(ByTarget(target), [](Tween& t) { t.Restart(); });
}
int Rewind(const Object* target) {
  return ForEach(ByTarget(target), [](Tween& t) { t.Rewind(); });
}
int PauseAll() {
  return ForEach(Any(), [](Tween& t) { t.Pause(); });
}
int PlayAll() {
  return ForEach(Any(), [](Tween& t) { t.Play(); });
}

bool IsTweening(const Object* target, bool alsoCheckPlaying) {
  return AnyMatching(ByTarget(target), alsoCheckPlaying);
}
bool IsTweening(const std::string& id, bool alsoCheckPlaying) {
  return AnyMatching(ById(id), alsoCheckPlaying);
}
bool IsTweening(int id, bool alsoCheckPlaying) {
  return AnyMatching(ByIntId(id), alsoCheckPlaying);
}

// Builds a full snapshot just to count it, so the cost grows with the number of tweens.
int TotalActiveTweens() { return static_cast<int>(System().Live().size()); }

int TotalPlayingTweens() {
  int n = 0;
  for (const TweenPtr& t : System().Live())
    if (t->IsPlaying()) ++n;
  return n;
}

std::vector<TweenPtr> TweensByTarget(const Object* target, bool playingOnly) {
  return Matching(ByTarget(target), playingOnly);
}
std::vector<TweenPtr> TweensById(const std::string& id, bool playingOnly) {
  return Matching(ById(id), playingOnly);
}

Ease defaultEase() { return System().defaults.ease; }
// Unset is not stored as a default; it falls back to OutQuad, the value a fresh TweenDefaults
// starts with.
void set_defaultEase(Ease ease) { System().defaults.ease = ease == Ease::Unset ? Ease::OutQuad : ease; }
bool defaultAutoKill() { return System().defaults.autoKill; }
void set_defaultAutoKill(bool autoKill) { System().defaults.autoKill = autoKill; }
LoopType defaultLoopType() { return System().defaults.loopType; }
void set_defaultLoopType(LoopType type) { System().defaults.loopType = type; }
bool defaultRecyclable() { return System().defaults.recyclable; }
void set_defaultRecyclable(bool recyclable) { System().defaults.recyclable = recyclable; }

// Also empties the pool of recycled tweens, so later Create calls allocate new ones.
void Clear() { System().Clear(); }

}  // namespace Tweens
}  // namespace engine
