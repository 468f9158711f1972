#pragma once
#include "engine/core/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"

namespace engine {

class FieldVisitor;

enum class ParticleSystemGradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3 };
ENGINE_ENUM_NAMES(ParticleSystemGradientMode, {"Color", 0}, {"Gradient", 1}, {"TwoColors", 2},
                  {"TwoGradients", 3});

// A particle colour: fixed, a random pick between two colours, or from gradients.
struct MinMaxGradient {
  ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
  Color color = Color::white();  // the upper colour in TwoColors
  Color colorMin = Color::white();
  Gradient gradient;             // the upper gradient in TwoGradients
  Gradient gradientMin;

  MinMaxGradient() = default;
  MinMaxGradient(const Color& c);  // NOLINT: a plain colour is the common case
  MinMaxGradient(const Color& min, const Color& max);
  MinMaxGradient(const Gradient& g);  // NOLINT

  Color Evaluate(float time, float random = 0.0f) const;
  void Fields(FieldVisitor& v);
};

}  // namespace engine
