/*
 * Builds a small RGBA box image at compile time and hands out a view of that static data.
 */
#include "engine/render/glyph_box.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {
constexpr int kWidth = 8, kHeight = 10;

constexpr std::array<uint8_t, kWidth * kHeight * 4> MakeBox() {
  std::array<uint8_t, kWidth * kHeight * 4> px{};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Leaves one clear column on each side, two clear rows below and one above.
      bool solid = x >= 1 && x <= 6 && y >= 2 && y <= 8;
      // Clear pixels are white too, so alpha alone shapes the box.
      for (int k = 0; k < 3; ++k) px[static_cast<size_t>((y * kWidth + x) * 4 + k)] = 255;
      px[static_cast<size_t>((y * kWidth + x) * 4 + 3)] = solid ? 255 : 0;
    }
  return px;
}

constexpr std::array<uint8_t, kWidth* kHeight* 4> kBox = MakeBox();
}  // namespace

TextureView GlyphBoxTexture() { return TextureView{kBox.data(), kWidth, kHeight}; }

}  // namespace engine
