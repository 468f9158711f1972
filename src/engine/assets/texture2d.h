#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

// An RGBA8 image in memory (read from PNG by the asset layer, or made at run time).
class Texture2D : public Object {
  ENGINE_OBJECT(Texture2D, Object)

  Texture2D() = default;
  Texture2D(int width, int height) { Resize(width, height); }
  int width() const { return width_; }
  int height() const { return height_; }
  void Resize(int width, int height);
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // Bilinear sample at normalised (u, v), v = 0 at the bottom row.
  Color GetPixelBilinear(float u, float v) const;
  std::vector<uint8_t>& pixels() { return pixels_; }  // rows bottom to top, 4 bytes per pixel
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  bool isReadable = true;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
