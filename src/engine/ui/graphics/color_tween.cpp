/*
 * Computes fade colours by interpolating from start to target and replacing only the channels the
 * mode selects.
 */
#include "engine/ui/graphics/color_tween.h"

#include "engine/math/mathf.h"

namespace engine {

Color ColorTween::Apply(const Color& current, const Color& value, Mode mode) {
  switch (mode) {
    case Mode::RGB:
      return Color(value.r, value.g, value.b, current.a);
    case Mode::Alpha:
      return Color(current.r, current.g, current.b, value.a);
    case Mode::All:
    default:
      return value;
  }
}

Color ColorTween::Evaluate(const Color& current) const {
  // With elapsed 0.5 of duration 2, t is 0.25; a zero duration gives 1, the end colour.
  float t = duration > 0 ? Mathf::Clamp01(elapsed / duration) : 1.0f;
  return Apply(current, Color::LerpUnclamped(start, target, t), mode);
}

}  // namespace engine
