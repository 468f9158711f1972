/*
 * Moves a position along the base tween's line and adds a parabolic height on top, with InitJump
 * replacing unusable jump counts and powers.
 */
#include "engine/tween/jump_tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

void JumpTween::InitJump(Getter getter, Setter setter, Vector3 endValue, float power, int jumps,
                         float duration) {
  Init(std::move(getter), std::move(setter), endValue, duration);
  if (jumps < 1) {
    Log::Error("A jump needs at least one jump; using 1");
    jumps = 1;
  }
  if (!std::isfinite(power)) {
    Log::Error("A jump's power must be finite; using 0");
    power = 0.0f;
  }
  power_ = power;
  jumps_ = jumps;
}

double JumpTween::Arc(int jumps, double t) {
  // Overshooting eases get no arc outside 0..1.
  t = std::clamp(t, 0.0, 1.0);
  double u = t * jumps;
  // Keeps the fraction within the current jump: 2 jumps at t = 0.25 give u = 0.5, the top.
  u -= std::floor(u);
  if (t >= 1.0) u = 0.0;
  return 4.0 * u * (1.0 - u);  // a parabola per jump, 1 at its top
}

Vector3 JumpTween::Evaluate(double eased, int increments) const {
  Vector3 line = ValueTween<Vector3>::Evaluate(eased, increments);
  // Increments reach only the line, so arcs keep their height in every loop.
  return line + Vector3::up() * static_cast<float>(power_ * Arc(jumps_, eased));
}

void JumpTween::ResetForReuse() {
  ValueTween<Vector3>::ResetForReuse();
  power_ = 1.0f;
  jumps_ = 1;
}

}  // namespace engine
