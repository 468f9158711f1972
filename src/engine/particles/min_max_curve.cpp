/*
 * Evaluates a particle setting in one of four modes, where mode selects which of the stored
 * constants and curves count. Evaluate gives the value for a time and a random number, and
 * MaxValue an upper figure from the same data. The multiplier scales the curve modes only.
 */
#include "engine/particles/min_max_curve.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/math/mathf.h"

namespace engine {

// Fills both ends too, so switching the mode to TwoConstants still gives this value.
MinMaxCurve::MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}

MinMaxCurve::MinMaxCurve(float min, float max)
    : mode(ParticleSystemCurveMode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}

MinMaxCurve::MinMaxCurve(float multiplier, AnimationCurve c)
    : mode(ParticleSystemCurveMode::Curve), curve(std::move(c)), curveMultiplier(multiplier) {}

float MinMaxCurve::Evaluate(float time, float random) const {
  switch (mode) {
    case ParticleSystemCurveMode::Constant: return constant;
    // With ends 2 and 6, a random of 0.25 gives 3; the default random of 0 gives the lower end.
    case ParticleSystemCurveMode::TwoConstants: return Mathf::Lerp(constantMin, constantMax, random);
    case ParticleSystemCurveMode::Curve: return curve.Evaluate(time) * curveMultiplier;
    case ParticleSystemCurveMode::TwoCurves:
      // Blends first and scales after: values 0.2 and 0.6 with random 0.5 and multiplier 2 give
      // 0.4, then 0.8.
      return Mathf::Lerp(curveMin.Evaluate(time), curve.Evaluate(time), random) * curveMultiplier;
  }
  // Reached only when mode holds a number outside the enum.
  return constant;
}

float MinMaxCurve::MaxValue() const {
  auto curveMax = [](const AnimationCurve& c) {
    // Starts from the first key and not from 0, so keys of -3 and -1 give -1. A curve without keys
    // gives 0.
    float m = c.length() > 0 ? c[0].value : 0.0f;
    for (int i = 0; i < c.length(); ++i) m = std::max(m, c[i].value);
    return m;
  };
  switch (mode) {
    case ParticleSystemCurveMode::Constant: return constant;
    // Compares both, as nothing forces constantMin to be the smaller.
    case ParticleSystemCurveMode::TwoConstants: return std::max(constantMin, constantMax);
    case ParticleSystemCurveMode::Curve: return curveMax(curve) * curveMultiplier;
    case ParticleSystemCurveMode::TwoCurves:
      return std::max(curveMax(curve), curveMax(curveMin)) * curveMultiplier;
  }
  return constant;
}

// The names are separate strings, so renaming a member leaves them unchanged.
void MinMaxCurve::Fields(FieldVisitor& v) {
  v("mode", mode);
  v("constant", constant);
  v("constantMin", constantMin);
  v("constantMax", constantMax);
  v("curve", curve);
  v("curveMin", curveMin);
  v("curveMultiplier", curveMultiplier);
}

}  // namespace engine
