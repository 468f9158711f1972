/*
 * Stores whole-number insets for four edges, sums opposite edges per axis, and exposes each edge
 * by name to a field visitor.
 */
#pragma once
#include "engine/core/fields.h"

namespace engine {

// Padding inside a layout group's rect.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  void Fields(FieldVisitor& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
