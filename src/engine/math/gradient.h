#pragma once
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::white();
  float time = 0.0f;  // 0..1

  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;  // 0..1

  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode { Blend, Fixed };

// Colour over 0..1. Colour and alpha are keyed separately and combined on Evaluate.
class Gradient {
 public:
  // Opaque white throughout.
  Gradient();

  // Keys are sorted by time. An empty list behaves as opaque white for that channel.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  void SetColorKeys(std::vector<GradientColorKey> keys);
  void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  // Blend: linear between the surrounding keys, clamped outside them. Fixed: the first key
  // at or after `time` (the last key past the end).
  Color Evaluate(float time) const;

  GradientMode mode = GradientMode::Blend;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
