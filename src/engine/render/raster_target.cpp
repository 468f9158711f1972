/*
 * Sizes, clears and reads back the colour, depth and stencil buffers, which share one row-by-row
 * index. The pixel accessors do not check their coordinates, so GetPixel tests against bounds()
 * and the clears clip to it before touching memory. Resize discards the old contents of all three
 * buffers together, which keeps their lengths in step.
 */
#include "engine/render/raster_target.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/texture2d.h"

namespace engine {

void RasterTarget::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Widened before multiplying, so the product is not computed in int.
  size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  color_.assign(n * 4, 0);
  depth_.assign(n, 1.0f);
  stencil_.assign(n, 0);
}

Color32 RasterTarget::GetPixel(int x, int y) const {
  if (!bounds().Contains(x, y)) return Color32();
  const uint8_t* p = colorAt(x, y);
  return Color32(p[0], p[1], p[2], p[3]);
}

void RasterTarget::ClearColor(Color32 c, const PixelRect& area) {
  PixelRect r = area.Intersect(bounds());
  // An empty area has no first pixel to take the address of.
  if (r.empty()) return;
  const uint8_t px[4] = {c.r, c.g, c.b, c.a};
  // One row by pixels, the others copied from it.
  uint8_t* first = colorAt(r.x0, r.y0);
  for (int x = 0; x < r.width(); ++x) std::memcpy(first + x * 4, px, 4);
  const size_t bytes = static_cast<size_t>(r.width()) * 4;
  for (int y = r.y0 + 1; y < r.y1; ++y) std::memcpy(colorAt(r.x0, y), first, bytes);
}

void RasterTarget::ClearDepth(float depth, const PixelRect& area) {
  PixelRect r = area.Intersect(bounds());
  if (r.empty()) return;
  for (int y = r.y0; y < r.y1; ++y) std::fill_n(&depthAt(r.x0, y), r.width(), depth);
}

void RasterTarget::ClearStencil(uint8_t value, const PixelRect& area) {
  PixelRect r = area.Intersect(bounds());
  if (r.empty()) return;
  for (int y = r.y0; y < r.y1; ++y) std::fill_n(&stencilAt(r.x0, y), r.width(), value);
}

void RasterTarget::CopyOpaqueTo(Texture2D& out) const {
  if (out.width() != width_ || out.height() != height_) out.Resize(width_, height_);
  std::vector<uint8_t>& dst = out.pixels();
  // Replaces the whole byte array, so the sizes must already agree.
  dst = color_;
  for (size_t i = 3; i < dst.size(); i += 4) dst[i] = 255;
}

}  // namespace engine
