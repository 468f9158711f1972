/*
 * Splits a slide direction into an axis index (0 for x, 1 for y) and a reversed flag; TopToBottom,
 * for example, gives 1 and true.
 */
#pragma once
#include "engine/core/enum_names.h"

namespace engine {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM_NAMES(SlideDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2},
                  {"TopToBottom", 3});

inline int SlideAxis(SlideDirection d) {
  return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
inline bool SlideReversed(SlideDirection d) {
  return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

}  // namespace engine
