#pragma once
#include "engine/math/vector3.h"
#include "engine/tween/value_tween.h"

namespace engine {

// Springs a Vector3 towards `punch` and back, swinging `vibrato` times with a decaying
// amplitude and ending where it started. Elasticity 0..1 is how far it swings past the
// start on the way back (0: never).
class PunchTween : public ValueTween<Vector3> {
 public:
  void InitPunch(Getter getter, Setter setter, Vector3 punch, float duration, int vibrato,
                 float elasticity);

  // The offset from the start at normalised time t.
  static Vector3 Offset(Vector3 punch, int vibrato, float elasticity, double t);

 protected:
  Vector3 Evaluate(double eased, int increments) const override;
  double SpeedDistance() const override { return punch_.magnitude(); }
  void ResetForReuse() override;

 private:
  Vector3 punch_;
  int vibrato_ = 10;
  float elasticity_ = 1.0f;
};

}  // namespace engine
