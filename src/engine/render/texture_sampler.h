#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/math/color.h"

namespace engine {

class Object;
class Texture2D;

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

// Read-only RGBA8 pixels, rows bottom to top; empty samples as white so untextured draws
// show their colour.
struct TextureView {
  const uint8_t* pixels = nullptr;
  int width = 0, height = 0;

  bool empty() const { return !pixels || width <= 0 || height <= 0; }
  static TextureView Of(const Texture2D* texture);
  // A Texture2D behind a material or property slot; empty for anything else.
  static TextureView OfObject(const Object* texture);
};

namespace texture_detail {
// Texture coordinates can be anything a mesh holds; keep them where int conversion is defined.
inline float Tame(float t) {
  if (!std::isfinite(t)) return 0.0f;
  return t > 1e6f ? 1e6f : (t < -1e6f ? -1e6f : t);
}
inline int FloorToInt(float f) {
  int i = static_cast<int>(f);
  return i - (f < static_cast<float>(i) ? 1 : 0);
}
inline int Wrap(int i, int n, TextureWrap wrap) {
  if (wrap == TextureWrap::Clamp) return i < 0 ? 0 : (i >= n ? n - 1 : i);
  int m = i % n;
  return m < 0 ? m + n : m;
}
}  // namespace texture_detail

// The colour at (u, v), v = 0 at the bottom row; channels 0..1. Inline: the rasterizer calls
// it for every textured pixel.
inline Color SampleTexture(const TextureView& t, float u, float v, TextureFilter filter,
                           TextureWrap wrap) {
  using namespace texture_detail;
  if (t.empty()) return Color::white();
  constexpr float k = 1.0f / 255.0f;
  const float fw = static_cast<float>(t.width), fh = static_cast<float>(t.height);
  auto texel = [&t](int x, int y) {
    return t.pixels +
           (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4;
  };
  u = Tame(u);
  v = Tame(v);
  if (filter == TextureFilter::Point) {
    const uint8_t* p =
        texel(Wrap(FloorToInt(u * fw), t.width, wrap), Wrap(FloorToInt(v * fh), t.height, wrap));
    return Color(p[0] * k, p[1] * k, p[2] * k, p[3] * k);
  }
  float fx = u * fw - 0.5f, fy = v * fh - 0.5f;
  int x0 = FloorToInt(fx), y0 = FloorToInt(fy);
  float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
  int xa = Wrap(x0, t.width, wrap), xb = Wrap(x0 + 1, t.width, wrap);
  int ya = Wrap(y0, t.height, wrap), yb = Wrap(y0 + 1, t.height, wrap);
  const uint8_t *p00 = texel(xa, ya), *p10 = texel(xb, ya), *p01 = texel(xa, yb),
                *p11 = texel(xb, yb);
  float w00 = (1 - ax) * (1 - ay), w10 = ax * (1 - ay), w01 = (1 - ax) * ay, w11 = ax * ay;
  float c[4];
  for (int i = 0; i < 4; ++i)
    c[i] = (p00[i] * w00 + p10[i] * w10 + p01[i] * w01 + p11[i] * w11) * k;
  return Color(c[0], c[1], c[2], c[3]);
}

}  // namespace engine
