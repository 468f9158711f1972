/*
 * Creates punch, shake and jump tweens for a Transform. Each public function picks a property as a
 * pair of member pointers and passes it, directly or through an overload, to one of three helpers.
 * The helper creates the tween, wraps the pair in lambdas and sets the transform as target. The
 * function's name travels along for the message that a null transform produces.
 */
#include "engine/tween/transform_effects.h"

#include <string>

#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace Tweens {
namespace {

// Templated so that each helper can give back a killed tween of its own return type.
template <class X>
std::shared_ptr<X> NoTransform(const char* what) {
  return TweenSystem::CreateDead<X>(std::string("Tweens::") + what + ": the transform is null");
}

using Get = Vector3 (Transform::*)() const;
using Set = void (Transform::*)(const Vector3&);

// The null test must come first, because the lambdas call through `tr` without testing it. They
// hold a raw pointer, and SetTarget ties the tween to the transform so that a destroyed transform
// ends it.
std::shared_ptr<PunchTween> Punch(const char* what, Transform* tr, Get get, Set set,
                                  Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!tr) return NoTransform<PunchTween>(what);
  auto t = System().Create<PunchTween>();
  t->InitPunch([tr, get] { return (tr->*get)(); }, [tr, set](const Vector3& v) { (tr->*set)(v); },
               punch, duration, vibrato, elasticity);
  t->SetTarget(tr);
  return t;
}

// Works like Punch, but the duration comes before the strength here and in InitShake, whereas a
// punch takes its vector before the duration.
std::shared_ptr<ShakeTween> Shake(const char* what, Transform* tr, Get get, Set set,
                                  float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
  if (!tr) return NoTransform<ShakeTween>(what);
  auto t = System().Create<ShakeTween>();
  t->InitShake([tr, get] { return (tr->*get)(); }, [tr, set](const Vector3& v) { (tr->*set)(v); },
               duration, strength, vibrato, randomness, fadeOut);
  t->SetTarget(tr);
  return t;
}

std::shared_ptr<JumpTween> JumpOn(const char* what, Transform* tr, Get get, Set set, Vector3 to,
                                  float power, int jumps, float duration, bool snapping) {
  if (!tr) return NoTransform<JumpTween>(what);
  auto t = System().Create<JumpTween>();
  t->InitJump([tr, get] { return (tr->*get)(); }, [tr, set](const Vector3& v) { (tr->*set)(v); },
              to, power, jumps, duration);
  t->SetTarget(tr);
  // InitJump takes no snapping flag, so it is set separately once the tween exists.
  t->SetSnapping(snapping);
  return t;
}

}  // namespace

// Each update writes the start plus the offset as a whole vector. Other changes to the local
// position made while the punch runs are therefore overwritten, not added to.
std::shared_ptr<PunchTween> PunchPosition(Transform* tr, Vector3 punch, float duration,
                                          int vibrato, float elasticity) {
  return Punch("PunchPosition", tr, &Transform::localPosition, &Transform::set_localPosition,
               punch, duration, vibrato, elasticity);
}
// The punch is added to the scale, not multiplied: from a scale of 1, a punch of 0.5 stays between
// 0.5 and 1.5, and with elasticity 0 it does not go below 1.
std::shared_ptr<PunchTween> PunchScale(Transform* tr, Vector3 punch, float duration, int vibrato,
                                       float elasticity) {
  return Punch("PunchScale", tr, &Transform::localScale, &Transform::set_localScale, punch,
               duration, vibrato, elasticity);
}
// The offset is added to each Euler angle separately, so a punch of (0, 0, 30) swings z by less
// than 30 degrees and leaves the x and y angles as read at the start.
std::shared_ptr<PunchTween> PunchRotation(Transform* tr, Vector3 punch, float duration,
                                          int vibrato, float elasticity) {
  return Punch("PunchRotation", tr, &Transform::localEulerAngles,
               &Transform::set_localEulerAngles, punch, duration, vibrato, elasticity);
}

std::shared_ptr<ShakeTween> ShakePosition(Transform* tr, float duration, Vector3 strength,
                                          int vibrato, float randomness, bool fadeOut) {
  return Shake("ShakePosition", tr, &Transform::localPosition, &Transform::set_localPosition,
               duration, strength, vibrato, randomness, fadeOut);
}
std::shared_ptr<ShakeTween> ShakePosition(Transform* tr, float duration, float strength,
                                          int vibrato, float randomness, bool fadeOut) {
  // A strength of 2 becomes (2, 2, 2). This bounds each axis by 2, so the offset's direction still
  // varies.
  return ShakePosition(tr, duration, Vector3(strength, strength, strength), vibrato, randomness,
                       fadeOut);
}
// Offsets are added to the scale: from 1, a strength of 0.2 keeps each axis within 0.8 to 1.2.
std::shared_ptr<ShakeTween> ShakeScale(Transform* tr, float duration, Vector3 strength,
                                       int vibrato, float randomness, bool fadeOut) {
  return Shake("ShakeScale", tr, &Transform::localScale, &Transform::set_localScale, duration,
               strength, vibrato, randomness, fadeOut);
}
std::shared_ptr<ShakeTween> ShakeRotation(Transform* tr, float duration, Vector3 strength,
                                          int vibrato, float randomness, bool fadeOut) {
  return Shake("ShakeRotation", tr, &Transform::localEulerAngles,
               &Transform::set_localEulerAngles, duration, strength, vibrato, randomness,
               fadeOut);
}

std::shared_ptr<JumpTween> Jump(Transform* tr, Vector3 to, float power, int jumps, float duration,
                                bool snapping) {
  return JumpOn("Jump", tr, &Transform::position, &Transform::set_position, to, power, jumps,
                duration, snapping);
}
// Here `to` is in the parent's space, so the landing point moves along with the parent, unlike in
// Jump.
std::shared_ptr<JumpTween> LocalJump(Transform* tr, Vector3 to, float power, int jumps,
                                     float duration, bool snapping) {
  return JumpOn("LocalJump", tr, &Transform::localPosition, &Transform::set_localPosition, to,
                power, jumps, duration, snapping);
}

}  // namespace Tweens
}  // namespace engine
