/*
 * Creates tweens that move, rotate and scale a Transform. Each public function names a getter and
 * setter as template arguments for the helper that fits its kind of value: one axis, a whole
 * vector, an Euler rotation or a quaternion. The helper deals with a null transform, wraps the
 * pair in lambdas and sets the transform as target. LookAt goes one step further and replaces the
 * fixed end with one worked out from where the transform is.
 */
#include "engine/tween/transform_tweens.h"

#include <string>

#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace Tweens {
namespace {

// The type parameter lets every helper return a killed tween of the same type as its normal
// result.
template <class X>
std::shared_ptr<X> NoTransform(const char* what) {
  return TweenSystem::CreateDead<X>(std::string("Tweens::") + what + ": the transform is null");
}

// Shared last step of the helpers that build a plain ValueTween. The transform must already be
// tested for null, as neither this function nor the lambdas passed in do so.
template <class T, class G, class S>
std::shared_ptr<ValueTween<T>> On(Transform* transform, G getter, S setter, const T& to,
                                  float duration) {
  auto t = To<T>(std::move(getter), std::move(setter), to, duration);
  t->SetTarget(transform);
  return t;
}

using Axis = float Vector3::*;

// One axis of a Vector3 property; the other axes are read live, so tweens of different axes
// can run together.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(const Vector3&)>
std::shared_ptr<ValueTween<float>> AxisTween(const char* what, Transform* tr, Axis axis,
                                             float to, float duration, bool snapping) {
  // Tested before the lambdas are made, since they use `tr` on every call.
  if (!tr) return NoTransform<ValueTween<float>>(what);
  auto t = On<float>(
      tr, [tr, axis] { return (tr->*Get)().*axis; },
      [tr, axis](const float& v) {
        // With the property at (1, 2, 3), a y tween that writes 5 stores (1, 5, 3). Whatever
        // another tween last wrote to x or z goes back unchanged.
        Vector3 p = (tr->*Get)();
        p.*axis = v;
        (tr->*Set)(p);
      },
      to, duration);
  t->SetSnapping(snapping);
  return t;
}

// Writes all three components on every update. If an axis tween of the same property runs at the
// same time, whichever is applied later wins on that axis.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(const Vector3&)>
std::shared_ptr<ValueTween<Vector3>> VectorTween(const char* what, Transform* tr, Vector3 to,
                                                 float duration, bool snapping) {
  if (!tr) return NoTransform<ValueTween<Vector3>>(what);
  auto t = On<Vector3>(
      tr, [tr] { return (tr->*Get)(); }, [tr](const Vector3& v) { (tr->*Set)(v); }, to,
      duration);
  t->SetSnapping(snapping);
  return t;
}

template <Quaternion (Transform::*Get)() const, void (Transform::*Set)(const Quaternion&)>
std::shared_ptr<EulerRotationTween> EulerTween(const char* what, Transform* tr, Vector3 to,
                                               float duration, RotateMode mode) {
  if (!tr) return NoTransform<EulerRotationTween>(what);
  // Created directly rather than through On, because To gives a plain ValueTween and the rotate
  // mode needs an EulerRotationTween. SetTarget therefore has to be called here as well.
  auto t = System().Create<EulerRotationTween>();
  // The end is given in Euler degrees, but the transform is read and written as quaternions; the
  // tween bridges the two according to `mode`.
  t->InitEuler([tr] { return (tr->*Get)(); }, [tr](const Quaternion& q) { (tr->*Set)(q); }, to,
               duration, mode);
  t->SetTarget(tr);
  return t;
}

// Both ends are orientations, so unlike EulerTween it needs no rotate mode and can use On.
template <Quaternion (Transform::*Get)() const, void (Transform::*Set)(const Quaternion&)>
std::shared_ptr<ValueTween<Quaternion>> QuaternionTween(const char* what, Transform* tr,
                                                        Quaternion to, float duration) {
  if (!tr) return NoTransform<ValueTween<Quaternion>>(what);
  return On<Quaternion>(
      tr, [tr] { return (tr->*Get)(); }, [tr](const Quaternion& q) { (tr->*Set)(q); }, to,
      duration);
}

}  // namespace

std::shared_ptr<ValueTween<Vector3>> Move(Transform* tr, Vector3 to, float duration,
                                          bool snapping) {
  return VectorTween<&Transform::position, &Transform::set_position>("Move", tr, to, duration,
                                                                    snapping);
}
// Moves along the world x axis. Under a rotated parent, that can change more than one component of
// the local position.
std::shared_ptr<ValueTween<float>> MoveX(Transform* tr, float to, float duration, bool snapping) {
  return AxisTween<&Transform::position, &Transform::set_position>("MoveX", tr, &Vector3::x, to,
                                                                  duration, snapping);
}
std::shared_ptr<ValueTween<float>> MoveY(Transform* tr, float to, float duration, bool snapping) {
  return AxisTween<&Transform::position, &Transform::set_position>("MoveY", tr, &Vector3::y, to,
                                                                  duration, snapping);
}
std::shared_ptr<ValueTween<float>> MoveZ(Transform* tr, float to, float duration, bool snapping) {
  return AxisTween<&Transform::position, &Transform::set_position>("MoveZ", tr, &Vector3::z, to,
                                                                  duration, snapping);
}
// The end is in the parent's space, so the transform keeps following a parent that moves during
// the tween.
std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform* tr, Vector3 to, float duration,
                                               bool snapping) {
  return VectorTween<&Transform::localPosition, &Transform::set_localPosition>(
      "LocalMove", tr, to, duration, snapping);
}
std::shared_ptr<ValueTween<float>> LocalMoveX(Transform* tr, float to, float duration,
                                              bool snapping) {
  return AxisTween<&Transform::localPosition, &Transform::set_localPosition>(
      "LocalMoveX", tr, &Vector3::x, to, duration, snapping);
}
std::shared_ptr<ValueTween<float>> LocalMoveY(Transform* tr, float to, float duration,
                                              bool snapping) {
  return AxisTween<&Transform::localPosition, &Transform::set_localPosition>(
      "LocalMoveY", tr, &Vector3::y, to, duration, snapping);
}
std::shared_ptr<ValueTween<float>> LocalMoveZ(Transform* tr, float to, float duration,
                                              bool snapping) {
  return AxisTween<&Transform::localPosition, &Transform::set_localPosition>(
      "LocalMoveZ", tr, &Vector3::z, to, duration, snapping);
}

// Aims at a world rotation. The mode matters for large angles: 720 on y is the same orientation as
// 0, so only a mode that keeps the angles as given makes two turns of it.
std::shared_ptr<EulerRotationTween> Rotate(Transform* tr, Vector3 toEuler, float duration,
                                           RotateMode mode) {
  return EulerTween<&Transform::rotation, &Transform::set_rotation>("Rotate", tr, toEuler,
                                                                   duration, mode);
}
// Same as Rotate, but read and written relative to the parent, so turning the parent turns the
// result with it.
std::shared_ptr<EulerRotationTween> LocalRotate(Transform* tr, Vector3 toEuler, float duration,
                                                RotateMode mode) {
  return EulerTween<&Transform::localRotation, &Transform::set_localRotation>(
      "LocalRotate", tr, toEuler, duration, mode);
}
// A quaternion holds an orientation and no count of turns, so full spins need Rotate with a
// fitting mode.
std::shared_ptr<ValueTween<Quaternion>> RotateQuaternion(Transform* tr, Quaternion to,
                                                         float duration) {
  return QuaternionTween<&Transform::rotation, &Transform::set_rotation>("RotateQuaternion", tr,
                                                                        to, duration);
}
std::shared_ptr<ValueTween<Quaternion>> LocalRotateQuaternion(Transform* tr, Quaternion to,
                                                              float duration) {
  return QuaternionTween<&Transform::localRotation, &Transform::set_localRotation>(
      "LocalRotateQuaternion", tr, to, duration);
}

std::shared_ptr<ValueTween<Quaternion>> LookAt(Transform* tr, Vector3 towards, float duration,
                                               Vector3 up) {
  // Identity is only a provisional end; the resolver set below supplies the real one.
  auto t = QuaternionTween<&Transform::rotation, &Transform::set_rotation>(
      "LookAt", tr, Quaternion::identity(), duration);
  // For a null transform, `t` is already the killed tween, and the resolver must not be given a
  // pointer it would use.
  if (!tr) return t;
  t->SetEndResolver([tr, towards, up](const Quaternion& current) {
    // The position is read when the resolver runs, not when LookAt is called, so a transform moved
    // in between aims from its new place. `towards` is a copied point, so a moving object is not
    // followed.
    Vector3 direction = towards - tr->position();
    // A point at the transform's own position gives no direction to look in, so the current
    // rotation becomes the end and nothing turns. Comparing squares avoids a square root.
    if (direction.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return current;
    return Quaternion::LookRotation(direction, up);
  });
  return t;
}

// Scaling offers no snapping parameter, so the helper gets false.
std::shared_ptr<ValueTween<Vector3>> Scale(Transform* tr, Vector3 to, float duration) {
  return VectorTween<&Transform::localScale, &Transform::set_localScale>("Scale", tr, to,
                                                                        duration, false);
}
// Sets one size for every axis instead of keeping proportions: with `to` = 2, a scale of (1, 2, 1)
// ends at (2, 2, 2).
std::shared_ptr<ValueTween<Vector3>> Scale(Transform* tr, float to, float duration) {
  return Scale(tr, Vector3(to, to, to), duration);
}
// Leaves y and z as they are at each write, so ScaleX, ScaleY and ScaleZ can overlap with
// different durations, which separate calls of Scale cannot do.
std::shared_ptr<ValueTween<float>> ScaleX(Transform* tr, float to, float duration) {
  return AxisTween<&Transform::localScale, &Transform::set_localScale>("ScaleX", tr, &Vector3::x,
                                                                      to, duration, false);
}
std::shared_ptr<ValueTween<float>> ScaleY(Transform* tr, float to, float duration) {
  return AxisTween<&Transform::localScale, &Transform::set_localScale>("ScaleY", tr, &Vector3::y,
                                                                      to, duration, false);
}
std::shared_ptr<ValueTween<float>> ScaleZ(Transform* tr, float to, float duration) {
  return AxisTween<&Transform::localScale, &Transform::set_localScale>("ScaleZ", tr, &Vector3::z,
                                                                      to, duration, false);
}

}  // namespace Tweens
}  // namespace engine
