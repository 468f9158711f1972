#pragma once
#include "engine/math/vector3.h"
#include "engine/tween/value_tween.h"

namespace engine {

// Moves a position to its end in `jumps` arcs of height `power` along world up.
class JumpTween : public ValueTween<Vector3> {
 public:
  void InitJump(Getter getter, Setter setter, Vector3 endValue, float power, int jumps,
                float duration);

  // Height above the straight line at normalised time t, as a fraction of the power.
  static double Arc(int jumps, double t);

 protected:
  Vector3 Evaluate(double eased, int increments) const override;
  void ResetForReuse() override;

 private:
  float power_ = 1.0f;
  int jumps_ = 1;
};

}  // namespace engine
