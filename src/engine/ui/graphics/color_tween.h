#pragma once
#include "engine/math/color.h"

namespace engine {

// One colour fade in progress: from `start` to `target` over `duration` seconds.
struct ColorTween {
  enum class Mode { All, RGB, Alpha };
  Color start, target;
  float duration = 0, elapsed = 0;
  bool ignoreTimeScale = false;
  Mode mode = Mode::All;
  bool active = false;

  // The colour at the current progress, keeping the channels the mode leaves alone from `current`.
  Color Evaluate(const Color& current) const;
  static Color Apply(const Color& current, const Color& value, Mode mode);
};

}  // namespace engine
