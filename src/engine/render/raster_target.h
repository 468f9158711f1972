#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/color32.h"
#include "engine/render/pixel_rect.h"

namespace engine {

class Texture2D;

// What the software renderer draws into: an RGBA8 colour buffer, a float depth buffer (0 near,
// 1 far) and an 8-bit stencil buffer (UI masks). Rows run bottom to top, as in Texture2D and
// screen coordinates.
class RasterTarget {
 public:
  RasterTarget() = default;
  RasterTarget(int width, int height) { Resize(width, height); }

  // Negative sizes count as 0. Contents are cleared to transparent black, far depth and
  // stencil 0.
  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  PixelRect bounds() const { return {0, 0, width_, height_}; }

  uint8_t* colorAt(int x, int y) { return &color_[Index(x, y) * 4]; }
  const uint8_t* colorAt(int x, int y) const { return &color_[Index(x, y) * 4]; }
  float& depthAt(int x, int y) { return depth_[Index(x, y)]; }
  float depthAt(int x, int y) const { return depth_[Index(x, y)]; }
  uint8_t& stencilAt(int x, int y) { return stencil_[Index(x, y)]; }
  uint8_t stencilAt(int x, int y) const { return stencil_[Index(x, y)]; }
  Color32 GetPixel(int x, int y) const;
  const std::vector<uint8_t>& colors() const { return color_; }

  // Both clip `area` to the target.
  void ClearColor(Color32 c, const PixelRect& area);
  void ClearDepth(float depth, const PixelRect& area);
  void ClearStencil(uint8_t value, const PixelRect& area);

  // Copies the colours into `out` (resized to match), every pixel made opaque.
  void CopyOpaqueTo(Texture2D& out) const;

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> color_;
  std::vector<float> depth_;
  std::vector<uint8_t> stencil_;
};

}  // namespace engine
