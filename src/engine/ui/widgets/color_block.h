/*
 * Holds one tint per state plus a multiplier and a fade duration, and hands them to a field
 * visitor under their member names.
 */
#pragma once
#include "engine/core/fields.h"
#include "engine/math/color.h"

namespace engine {

// Tints of a selectable's target graphic per state.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  // Same grey as pressedColor but at half alpha, so opacity alone tells the two defaults apart.
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;

  void Fields(FieldVisitor& v) {
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
  }
};

}  // namespace engine
