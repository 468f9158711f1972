/*
 * Evaluates a colour gradient from two independent key lists. The setters sort each list by time,
 * and Evaluate samples both with the same template, taking rgb from one and alpha from the other.
 * Sampling relies on that order, since it takes the first key at or after the requested time and
 * its predecessor as the pair to blend.
 */
#include "engine/math/gradient.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Shared by colour and alpha keys: both have `time`, and `value` reads the payload.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback,
             Read value) {
  if (keys.empty()) return fallback;
  // With two keys at one time, the first is found at exactly that time and the second becomes
  // `before` just after it, giving a hard step.
  auto after = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.time >= time; });
  if (after == keys.end()) return value(keys.back());
  // At or ahead of the first key there is no predecessor to blend from, so its value is held.
  if (mode == GradientMode::Fixed || after == keys.begin()) return value(*after);
  const Key& before = *(after - 1);
  float span = after->time - before.time;
  // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.25.
  float t = span > 0.0f ? (time - before.time) / span : 1.0f;
  Value a = value(before);
  Value b = value(*after);
  return a + (b - a) * t;
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}},
      alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  SetColorKeys(std::move(colorKeys));
  SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  // A stable sort keeps keys with equal times in the caller's order, which decides the two sides
  // of a step.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
  colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
  alphaKeys_ = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
  Color rgb = Sample(colorKeys_, time, mode, Color::white(),
                     [](const GradientColorKey& k) { return k.color; });
  float alpha = Sample(alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  // The alpha stored inside a colour key is dropped; only the alpha keys set opacity.
  return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
