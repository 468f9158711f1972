#pragma once
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/value_tween.h"

namespace engine {

// A rotation given in Euler degrees, reaching its end the way its RotateMode says.
class EulerRotationTween : public ValueTween<Quaternion> {
 public:
  void InitEuler(Getter getter, Setter setter, Vector3 endEuler, float duration,
                 RotateMode mode);
  RotateMode mode() const { return mode_; }

 protected:
  bool Startup() override;
  Quaternion Evaluate(double eased, int increments) const override;
  double SpeedDistance() const override;
  void ResetForReuse() override;

 private:
  RotateMode mode_ = RotateMode::Fast;
  Vector3 input_;
  Quaternion base_;   // the rotation at the start
  Vector3 fromEuler_, toEuler_;
};

}  // namespace engine
