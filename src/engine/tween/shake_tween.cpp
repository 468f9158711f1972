/*
 * Shakes a Vector3 by walking through a table of random offsets around its start. InitShake stores
 * the corrected settings, Prepared builds the table from them and the raw duration, and Evaluate
 * blends linearly between neighbouring entries.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/scene/world.h"

namespace engine {

void ShakeTween::InitShake(Getter getter, Setter setter, float duration, Vector3 strength,
                           int vibrato, float randomness, bool fadeOut) {
  Init(std::move(getter), std::move(setter), Vector3::zero(), duration);
  SetEndResolver([](const Vector3& current) { return current; });
  if (vibrato < 1) {
    Log::Error("A shake needs a vibrato of at least 1; using 1");
    vibrato = 1;
  }
  if (!std::isfinite(randomness) || randomness < 0.0f || randomness > 180.0f) {
    Log::Error("A shake's randomness must be within 0..180 degrees; clamped");
    randomness = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 90.0f;
  }
  strength_ = strength;
  vibrato_ = vibrato;
  randomness_ = randomness;
  fadeOut_ = fadeOut;
}

void ShakeTween::Prepared() {
  RandomSource& random = World::Current().random();
  // A vibrato of 10 over 0.5 seconds gives 5 steps and 6 entries. The minimum of 2 steps leaves at
  // least one moving entry between the two zero ends.
  const int steps = std::max(2, static_cast<int>(std::lround(vibrato_ * RawDuration())));
  offsets_.assign(static_cast<size_t>(steps) + 1, Vector3::zero());
  Vector3 direction = random.onUnitSphere();
  for (int i = 1; i < steps; ++i) {
    if (i > 1) {
      // Roughly back the other way, strayed by up to `randomness` about a random axis.
      Quaternion stray =
          Quaternion::AngleAxis(random.Range(-randomness_, randomness_), random.onUnitSphere());
      // Normalised again each time so that rounding errors do not build up in the length over many
      // steps.
      direction = (stray * -direction).normalized();
    }
    // With 5 steps, entry 1 keeps 0.8 of the strength and entry 4 keeps 0.2.
    float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(steps) : 1.0f;
    offsets_[static_cast<size_t>(i)] = Vector3::Scale(direction, strength_) * fade;
  }
}

Vector3 ShakeTween::Evaluate(double eased, int) const {
  // With no table built yet there is nothing to blend, so the value stays at the start.
  if (offsets_.size() < 2) return start_;
  const double steps = static_cast<double>(offsets_.size() - 1);
  const double at = std::clamp(eased, 0.0, 1.0) * steps;
  // At full progress `at` equals the step count. Capping the index keeps i + 1 inside the table,
  // and f becomes 1, which lands on the final zero entry.
  const size_t i = std::min(static_cast<size_t>(at), offsets_.size() - 2);
  const float f = static_cast<float>(at - static_cast<double>(i));
  return start_ + Vector3::LerpUnclamped(offsets_[i], offsets_[i + 1], f);
}

void ShakeTween::ResetForReuse() {
  ValueTween<Vector3>::ResetForReuse();
  strength_ = Vector3::zero();
  vibrato_ = 10;
  randomness_ = 90.0f;
  fadeOut_ = true;
  offsets_.clear();
}

}  // namespace engine
