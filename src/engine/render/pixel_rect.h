#pragma once
#include <algorithm>

namespace engine {

// A half-open rectangle of whole pixels: x0 <= x < x1, y0 <= y < y1, rows counted from the
// bottom as screen coordinates are.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  constexpr int width() const { return x1 - x0; }
  constexpr int height() const { return y1 - y0; }
  constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
  constexpr bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  constexpr PixelRect Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  friend constexpr bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
  }
};

}  // namespace engine
