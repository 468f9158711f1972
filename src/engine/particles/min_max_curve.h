#pragma once
#include "engine/core/enum_names.h"
#include "engine/math/animation_curve.h"

namespace engine {

class FieldVisitor;

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
ENGINE_ENUM_NAMES(ParticleSystemCurveMode, {"Constant", 0}, {"Curve", 1}, {"TwoCurves", 2},
                  {"TwoConstants", 3});

// A particle setting that is a constant, a random pick between two constants, a curve over
// the system's (or a particle's) normalised time, or a random pick between two curves.
struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constant = 0.0f;
  float constantMin = 0.0f;
  float constantMax = 0.0f;
  AnimationCurve curve;     // the upper curve in TwoCurves
  AnimationCurve curveMin;
  float curveMultiplier = 1.0f;

  MinMaxCurve() = default;
  MinMaxCurve(float value);  // NOLINT: a plain number is the common case
  MinMaxCurve(float min, float max);
  MinMaxCurve(float multiplier, AnimationCurve c);

  // `time` is normalised (0..1); `random` in 0..1 picks between the two ends.
  float Evaluate(float time, float random = 0.0f) const;
  // The largest value it can give (for limits and bounds).
  float MaxValue() const;

  void Fields(FieldVisitor& v);
};

}  // namespace engine
