#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/math/color32.h"
#include "engine/render/raster_target.h"
#include "engine/render/triangle_rasterizer.h"

namespace rastertest {

using namespace engine;

// A vertex placed in target pixels (origin bottom left) at clip depth `z`, scaled by `w` so
// the position is the same after the divide.
inline RasterVertex At(const RasterTarget& t, float x, float y, Color c = Color::white(),
                       Vector2 uv = {}, float z = 0.0f, float w = 1.0f) {
  RasterVertex v;
  float nx = x / static_cast<float>(t.width()) * 2.0f - 1.0f;
  float ny = y / static_cast<float>(t.height()) * 2.0f - 1.0f;
  v.position = Vector4(nx * w, ny * w, z * w, w);
  v.color = c;
  v.uv = uv;
  return v;
}

inline RasterState FullTarget(const RasterTarget& t) {
  RasterState s;
  s.viewport = t.bounds();
  return s;
}

// Rows top first, '#' where `covered` holds: failures show the picture.
template <class F>
std::string Picture(const RasterTarget& t, F covered) {
  std::string out;
  for (int y = t.height() - 1; y >= 0; --y) {
    for (int x = 0; x < t.width(); ++x) out += covered(t.GetPixel(x, y)) ? '#' : '.';
    out += '\n';
  }
  return out;
}

inline std::string Coverage(const RasterTarget& t) {
  return Picture(t, [](Color32 c) { return c.a != 0; });
}

inline ::testing::AssertionResult SameColor(Color32 got, Color32 want, int tol = 0) {
  auto close = [tol](int a, int b) { return a - b <= tol && b - a <= tol; };
  if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && close(got.a, want.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " vs " << want;
}

}  // namespace rastertest
