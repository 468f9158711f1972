#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/tween/tweens.h"

namespace engine {
namespace Tweens {

// A value tween of one property of `target`, read with get(target) and written with
// set(target, value). It targets the object, so killing by target finds it and a destroyed
// target ends it untouched. A null target logs an error and gives a killed tween.
template <Tweenable T, class Target, class Get, class Set>
std::shared_ptr<ValueTween<T>> OnTarget(const char* what, Target* target, Get get, Set set,
                                        const T& to, float duration) {
  if (!target) {
    return TweenSystem::CreateDead<ValueTween<T>>(std::string("Tweens::") + what +
                                                  ": the target is null");
  }
  auto t = To<T>([target, get] { return get(*target); },
                 [target, set](const T& v) { set(*target, v); }, to, duration);
  t->SetTarget(target);
  return t;
}

}  // namespace Tweens
}  // namespace engine
