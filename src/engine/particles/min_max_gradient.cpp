/*
 * Evaluates a particle colour in one of four modes, where mode selects which of the stored colours
 * and gradients count. The paired modes blend from the "Min" member at random 0 to the other at
 * random 1.
 */
#include "engine/particles/min_max_gradient.h"

#include "engine/core/fields.h"

namespace engine {

MinMaxGradient::MinMaxGradient(const Color& c) : color(c), colorMin(c) {}

MinMaxGradient::MinMaxGradient(const Color& min, const Color& max)
    : mode(ParticleSystemGradientMode::TwoColors), color(max), colorMin(min) {}

// Both plain colours stay white, and would show if the mode were changed to a colour mode.
MinMaxGradient::MinMaxGradient(const Gradient& g) : mode(ParticleSystemGradientMode::Gradient), gradient(g) {}

Color MinMaxGradient::Evaluate(float time, float random) const {
  switch (mode) {
    case ParticleSystemGradientMode::Color: return color;
    case ParticleSystemGradientMode::TwoColors: return Color::Lerp(colorMin, color, random);
    case ParticleSystemGradientMode::Gradient: return gradient.Evaluate(time);
    case ParticleSystemGradientMode::TwoGradients:
      // Samples both gradients at the same time before blending, so random picks between them and
      // does not shift the time.
      return Color::Lerp(gradientMin.Evaluate(time), gradient.Evaluate(time), random);
  }
  // Fallback for a mode outside the enum.
  return color;
}

void MinMaxGradient::Fields(FieldVisitor& v) {
  v("mode", mode);
  v("color", color);
  v("colorMin", colorMin);
  v("gradient", gradient);
  v("gradientMin", gradientMin);
}

}  // namespace engine
