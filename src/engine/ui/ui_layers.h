#pragma once

namespace engine {

// Render layers the UI cares about. The scene module has no layer names yet, so the numbers
// live here: "UI" is 5 and "IgnoreDisplay" (a canvas that is neither drawn nor ray-tested) is 8.
namespace ui_layers {
inline constexpr int kUI = 5;
inline constexpr int kIgnoreDisplay = 8;
inline constexpr bool InMask(int mask, int layer) {
  return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}
}  // namespace ui_layers

}  // namespace engine
