/*
 * Swings a Vector3 along a punch vector as a decaying sine wave added to the start value.
 * InitPunch stores the corrected settings, and Evaluate adds Offset for the current progress to
 * the start held by the base class.
 */
#include "engine/tween/punch_tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

void PunchTween::InitPunch(Getter getter, Setter setter, Vector3 punch, float duration,
                           int vibrato, float elasticity) {
  Init(std::move(getter), std::move(setter), Vector3::zero(), duration);
  // The end is the start: a punch always comes back.
  SetEndResolver([](const Vector3& current) { return current; });
  if (vibrato < 1) {
    Log::Error("A punch needs a vibrato of at least 1; using 1");
    vibrato = 1;
  }
  if (!std::isfinite(elasticity) || elasticity < 0.0f || elasticity > 1.0f) {
    Log::Error("A punch's elasticity must be within 0..1; clamped");
    // NaN and infinity fall back to 1, while finite values go to the nearer bound: 1.5 becomes 1
    // and -0.2 becomes 0.
    elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
  }
  punch_ = punch;
  vibrato_ = vibrato;
  elasticity_ = elasticity;
}

Vector3 PunchTween::Offset(Vector3 punch, int vibrato, float elasticity, double t) {
  t = std::clamp(t, 0.0, 1.0);
  constexpr double kTwoPi = 6.283185307179586;
  double wave = std::sin(kTwoPi * vibrato * t);
  // Only the half-waves behind the start are scaled. With vibrato 1 and elasticity 0.5, t = 0.25
  // gives 0.75 of the punch and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125 of it.
  if (wave < 0.0) wave *= elasticity;
  return punch * static_cast<float>(wave * (1.0 - t));
}

Vector3 PunchTween::Evaluate(double eased, int) const {
  return start_ + Offset(punch_, vibrato_, elasticity_, eased);
}

void PunchTween::ResetForReuse() {
  ValueTween<Vector3>::ResetForReuse();
  punch_ = Vector3::zero();
  vibrato_ = 10;
  elasticity_ = 1.0f;
}

}  // namespace engine
