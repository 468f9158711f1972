/*
 * Stores an image as one byte array and converts between its bytes and float colours. The
 * accessors index the array from width_ and height_, so it must hold width * height * 4 bytes;
 * Resize sets all three together, and code that writes through pixels() must keep that size.
 */
#include "engine/assets/texture2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(Texture2D);

// Old pixels are not kept: the image becomes transparent black. Negative sizes count as 0, and 3
// by 2 gives 24 bytes. The factors are widened before multiplying so that large sizes do not
// overflow int.
void Texture2D::Resize(int w, int h) {
  width_ = std::max(0, w);
  height_ = std::max(0, h);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Color Texture2D::GetPixel(int x, int y) const {
  // Checked first because the clamps below need an upper bound of at least 0.
  if (width_ == 0 || height_ == 0) return Color(0, 0, 0, 0);
  // Reads outside the image return the nearest edge pixel, which GetPixelBilinear relies on;
  // SetPixel ignores such positions instead.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  // Clamps, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128, which reads back as
  // about 0.502.
  auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  p[0] = to8(c.r);
  p[1] = to8(c.g);
  p[2] = to8(c.b);
  p[3] = to8(c.a);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (width_ == 0 || height_ == 0) return Color(0, 0, 0, 0);
  // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives x = 1.5, an equal
  // mix of columns 1 and 2.
  float x = u * static_cast<float>(width_) - 0.5f, y = v * static_cast<float>(height_) - 0.5f;
  // floor, not a plain cast, keeps the fraction in range below zero: u = 0 gives x = -0.5, so x0 =
  // -1 and fx = 0.5, and GetPixel clamps column -1 to 0.
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0), c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
  Color bottom = a * (1 - fx) + b * fx, top = c * (1 - fx) + d * fx;
  return bottom * (1 - fy) + top * fy;
}

}  // namespace engine
