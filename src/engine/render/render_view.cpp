/*
 * Sets up the matrix and viewport a software-rendered pass draws through, from a camera or for
 * flat screen drawing, and turns projected points into pixel rectangles. In these rectangles x0
 * and y0 are inside, x1 and y1 just outside.
 */
#include "engine/render/render_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {
// Pixel bounds are kept where int conversion is defined.
constexpr float kPixelLimit = 1e8f;
}  // namespace

RenderView RenderView::OfCamera(const Camera& camera, const PixelRect& viewport) {
  RenderView v;
  // The right-hand matrix applies first: world to camera, then projection.
  v.worldToClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
  v.viewport = viewport;
  v.eye = camera.transform()->position();
  v.forward = camera.transform()->forward();
  v.right = camera.transform()->right();
  v.up = camera.transform()->up();
  v.orthographic = camera.orthographic;
  v.cullingMask = camera.cullingMask();
  return v;
}

RenderView RenderView::ScreenOverlay(float w, float h, const PixelRect& viewport) {
  RenderView v;
  Matrix4x4 m = Matrix4x4::identity();
  // Maps 0..w to -1..1: with w = 800, x = 400 gives 400 * 0.0025 - 1 = 0, the centre. A size of 0
  // gives scale 0 and avoids the division.
  m.m00 = w > 0 ? 2.0f / w : 0.0f;
  m.m03 = -1.0f;
  m.m11 = h > 0 ? 2.0f / h : 0.0f;
  m.m13 = -1.0f;
  m.m22 = 0.0f;  // every depth lands on the middle plane
  v.worldToClip = m;
  v.viewport = viewport;
  v.orthographic = true;
  return v;
}

bool RenderView::PixelBounds(const Vector3* points, int count, PixelRect& out) const {
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (int i = 0; i < count; ++i) {
    Vector4 c = worldToClip * Vector4(points[i].x, points[i].y, points[i].z, 1.0f);
    // Written as a negated test so that a NaN w is refused too.
    if (!(c.w > 1e-6f)) return false;
    float x = viewport.x0 + (c.x / c.w + 1.0f) * 0.5f * static_cast<float>(viewport.width());
    float y = viewport.y0 + (c.y / c.w + 1.0f) * 0.5f * static_cast<float>(viewport.height());
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  // With no points the limits are still infinite, so a count of 0 ends here.
  if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY))
    return false;
  // A pixel is inside when its centre is: x0 = ceil(min - 0.5), x1 = ceil(max - 0.5).
  auto edge = [](float v) {
    return static_cast<int>(std::ceil(std::clamp(v, -kPixelLimit, kPixelLimit) - 0.5f));
  };
  // From 10.2 to 12.5 the edges are 10 and 12: pixels 10 and 11, whose centres are 10.5 and 11.5.
  out = {edge(minX), edge(minY), edge(maxX), edge(maxY)};
  return true;
}

PixelRect ViewportPixels(float x, float y, float width, float height, int tw, int th) {
  float x0 = std::clamp(x, 0.0f, 1.0f), y0 = std::clamp(y, 0.0f, 1.0f);
  // The far edge uses the unclamped x, so x = -0.25 with width 0.5 covers 0 to 0.25 and not 0 to
  // 0.5.
  float x1 = std::clamp(x + width, 0.0f, 1.0f), y1 = std::clamp(y + height, 0.0f, 1.0f);
  auto px = [](float f, int n) { return static_cast<int>(std::lround(f * static_cast<float>(n))); };
  // Edges are rounded, not sizes, so neighbours meet: on 5 pixels, two halves share the edge at 3.
  return {px(x0, tw), px(y0, th), px(x1, tw), px(y1, th)};
}

}  // namespace engine
