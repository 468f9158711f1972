/*
 * Tweens a rotation from Euler input, by the shortest way or through the angles themselves
 * depending on the mode. InitEuler stores the raw input, Startup turns it into a from/to pair
 * around the rotation read from the getter, and Evaluate builds each rotation from that pair.
 */
#include "engine/tween/euler_rotation_tween.h"

#include <utility>

namespace engine {

void EulerRotationTween::InitEuler(Getter getter, Setter setter, Vector3 endEuler,
                                   float duration, RotateMode mode) {
  Init(std::move(getter), std::move(setter), Quaternion::Euler(endEuler), duration);
  // Kept beside the quaternion given to Init because a quaternion cannot tell 360 degrees from 0.
  input_ = endEuler;
  mode_ = mode;
}

bool EulerRotationTween::Startup() {
  if (!getter_ || !setter_) {
    Log::Error("A rotation tween needs both a getter and a setter");
    return false;
  }
  base_ = getter_();
  Vector3 startEuler = base_.eulerAngles();
  switch (mode_) {
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
      fromEuler_ = startEuler;
      toEuler_ = isRelative() ? startEuler + input_ : input_;
      break;
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd:
      // Always an offset from the start: 0 is the start, the input the end.
      fromEuler_ = Vector3::zero();
      toEuler_ = input_;
      break;
  }
  // For the axis-add modes this runs from the full offset back to the starting rotation.
  if (isFrom()) std::swap(fromEuler_, toEuler_);
  // Must follow the swap and the reading of base_, since Evaluate uses them; SpeedDistance in turn
  // needs start_ and end_.
  start_ = Evaluate(0.0, 0);
  end_ = Evaluate(1.0, 0);
  if (isSpeedBased()) SetDurationFromDistance(SpeedDistance());
  return true;
}

Quaternion EulerRotationTween::Evaluate(double eased, int increments) const {
  // Whole increments carry on past the end: 0.5 eased with 2 increments gives 2.5, hence the
  // unclamped interpolation below.
  const float t = static_cast<float>(eased + increments);
  switch (mode_) {
    case RotateMode::Fast:
      return Quaternion::SlerpUnclamped(Quaternion::Euler(fromEuler_), Quaternion::Euler(toEuler_),
                                        t);
    case RotateMode::FastBeyond360:
      return Quaternion::Euler(Vector3::LerpUnclamped(fromEuler_, toEuler_, t));
    case RotateMode::WorldAxisAdd:
      // The offset goes on the left to turn about world axes, and on the right to turn about the
      // object's own.
      return Quaternion::Euler(Vector3::LerpUnclamped(fromEuler_, toEuler_, t)) * base_;
    case RotateMode::LocalAxisAdd:
      return base_ * Quaternion::Euler(Vector3::LerpUnclamped(fromEuler_, toEuler_, t));
  }
  return base_;
}

double EulerRotationTween::SpeedDistance() const {
  // Degrees: the real angle for the shortest way, the Euler change otherwise.
  if (mode_ == RotateMode::Fast) return Quaternion::Angle(start_, end_);
  return Vector3::Distance(fromEuler_, toEuler_);
}

void EulerRotationTween::ResetForReuse() {
  ValueTween<Quaternion>::ResetForReuse();
  mode_ = RotateMode::Fast;
  input_ = fromEuler_ = toEuler_ = Vector3::zero();
  base_ = Quaternion::identity();
}

}  // namespace engine
