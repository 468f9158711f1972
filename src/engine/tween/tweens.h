#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/value_tween.h"

namespace engine {

// The tweening library's front: factories and whole-world controls, acting on the current
// world's TweenSystem. Shortcuts for engine types live in their own headers
// (transform_tweens.h, ui_tweens.h, ...) in this same namespace.
namespace Tweens {

TweenSystem& System();

// Any value through a getter and a setter: float, double, int, Vector2/3/4, Color,
// Quaternion. Call as Tweens::To<float>(getter, setter, 1.0f, 0.5f).
template <Tweenable T, class G, class S>
std::shared_ptr<ValueTween<T>> To(G getter, S setter, const T& endValue, float duration) {
  auto t = System().Create<ValueTween<T>>();
  t->Init(typename ValueTween<T>::Getter(std::move(getter)),
          typename ValueTween<T>::Setter(std::move(setter)), endValue, duration);
  return t;
}

// A value that exists only in the tween, reported to `onUpdate` at every change.
std::shared_ptr<ValueTween<float>> Value(float from, float to, float duration,
                                         std::function<void(float)> onUpdate);
std::shared_ptr<ValueTween<Vector2>> Value(Vector2 from, Vector2 to, float duration,
                                           std::function<void(Vector2)> onUpdate);
std::shared_ptr<ValueTween<Vector3>> Value(Vector3 from, Vector3 to, float duration,
                                           std::function<void(Vector3)> onUpdate);
std::shared_ptr<ValueTween<Color>> Value(Color from, Color to, float duration,
                                         std::function<void(Color)> onUpdate);

// Runs `callback` after `delay` seconds, unscaled unless told otherwise.
TweenPtr DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);

SequencePtr NewSequence();

// Whole-world controls over top-level tweens (not those inside sequences). Each returns how
// many tweens it acted on.
int Kill(const Object* target, bool complete = false);
int Kill(const std::string& id, bool complete = false);
int Kill(int id, bool complete = false);
int KillAll(bool complete = false);
int Pause(const Object* target);
int Pause(const std::string& id);
int Play(const Object* target);
int Play(const std::string& id);
int Complete(const Object* target);
int Complete(const std::string& id);
int Restart(const Object* target);
int Rewind(const Object* target);
int PauseAll();
int PlayAll();

bool IsTweening(const Object* target, bool alsoCheckPlaying = false);
bool IsTweening(const std::string& id, bool alsoCheckPlaying = false);
bool IsTweening(int id, bool alsoCheckPlaying = false);
int TotalActiveTweens();
int TotalPlayingTweens();
std::vector<TweenPtr> TweensByTarget(const Object* target, bool playingOnly = false);
std::vector<TweenPtr> TweensById(const std::string& id, bool playingOnly = false);

// Defaults for tweens created from now on in the current world.
Ease defaultEase();
void set_defaultEase(Ease ease);
bool defaultAutoKill();
void set_defaultAutoKill(bool autoKill);
LoopType defaultLoopType();
void set_defaultLoopType(LoopType type);
bool defaultRecyclable();
void set_defaultRecyclable(bool recyclable);

// Drops every tween of the world without callbacks and restores the defaults.
void Clear();

}  // namespace Tweens
}  // namespace engine
