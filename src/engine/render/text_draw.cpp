/*
 * Works out how glyph quads map to screen pixels, for DrawTextQuads and its callers.
 * CanvasPixelsPerUnit gives the scale that GlyphImage uses to choose a bitmap size, and the
 * texture range in the resulting QuadImage is what GlyphSnap needs to find the bitmap's pixel
 * grid.
 */
#include "engine/render/text_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/glyph_box.h"
#include "engine/render/render_view.h"

namespace engine {

namespace {
// Larger text is drawn from bitmaps of this size, scaled up.
constexpr int kMaxPixelSize = 256;

// Maps clip -1..1 to 0..width and 0..height, leaving out the viewport's origin because the caller
// only takes a difference. With w = 1 and a width of 800, x = 0.5 lands on 600. A w near zero is
// replaced by 1 to avoid dividing by it.
Vector2 ToPixels(const RenderView& view, const Vector4& clip) {
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1.0f;
  return Vector2((clip.x / w * 0.5f + 0.5f) * static_cast<float>(view.viewport.width()),
                 (clip.y / w * 0.5f + 0.5f) * static_cast<float>(view.viewport.height()));
}
}  // namespace

float CanvasPixelsPerUnit(const Matrix4x4& rootToWorld, const RenderView& view) {
  const Matrix4x4 toClip = view.worldToClip * rootToWorld;
  const Vector2 a = ToPixels(view, toClip * Vector4(0, 0, 0, 1));
  // The scale is the on-screen length of one unit step along the root's y axis; a zero or
  // non-finite length falls back to 1.
  const Vector2 b = ToPixels(view, toClip * Vector4(0, 1, 0, 1));
  const float d = (b - a).magnitude();
  return std::isfinite(d) && d > 0 ? d : 1.0f;
}

QuadImage GlyphImage(FontFaces* faces, const QuadGlyph& glyph, float pixelsPerUnit) {
  QuadImage image;
  if (!faces || !glyph.key.valid()) {
    image.texture = GlyphBoxTexture();
    image.filter = TextureFilter::Point;
    return image;
  }
  GlyphKey key = glyph.key;
  float px = std::round(glyph.size * pixelsPerUnit);
  // Whole sizes from 1 to 256 let nearby scales share a bitmap: size 14 at 1.5 pixels per unit
  // asks for 21, size 20 at 20 asks for 256 and is stretched by the quad.
  px = std::isfinite(px) ? std::clamp(px, 1.0f, static_cast<float>(kMaxPixelSize)) : 1.0f;
  key.pixelSize = static_cast<uint16_t>(px);
  const GlyphBitmap* bitmap = faces->Bitmap(key);
  if (!bitmap) {
    image.draw = false;
    return image;
  }
  // The view points into the bitmap's own pixels, so they must stay alive until the quad is drawn,
  // which for a batching rasterizer means until its Flush.
  image.texture = TextureView{bitmap->rgba.data(), bitmap->width, bitmap->height};
  image.uvMin = Vector2(bitmap->uvMin[0], bitmap->uvMin[1]);
  image.uvMax = Vector2(bitmap->uvMax[0], bitmap->uvMax[1]);
  return image;
}

Vector2 GlyphSnap(const std::vector<RasterVertex>& vertices, size_t first, const QuadImage& image,
                  const PixelRect& viewport) {
  if (first + 3 >= vertices.size() || viewport.empty()) return Vector2(0, 0);
  // Pixels of the quad's bottom left, top left and bottom right corners (texture u, v 0..1 run
  // from the first along the other two).
  double px[3], py[3];
  const size_t corner[3] = {first, first + 1, first + 3};
  for (int k = 0; k < 3; ++k) {
    const Vector4& p = vertices[corner[k]].position;
    if (!(std::fabs(p.w) > 1e-12f)) return Vector2(0, 0);
    px[k] = (static_cast<double>(p.x) / p.w + 1.0) * 0.5 * viewport.width();
    py[k] = (static_cast<double>(p.y) / p.w + 1.0) * 0.5 * viewport.height();
  }
  const double du = static_cast<double>(image.uvMax.x) - image.uvMin.x;
  const double dv = static_cast<double>(image.uvMax.y) - image.uvMin.y;
  if (!(std::fabs(du) > 1e-9) || !(std::fabs(dv) > 1e-9)) return Vector2(0, 0);
  // Where the image's own corner (texture 0, 0) falls: its texels start there.
  const double x = px[0] - (px[2] - px[0]) * image.uvMin.x / du;
  // Extends the quad back to the image's corner. In x, a quad from 10.3 to 20.3 showing u from 0.1
  // to 0.9 gives 10.3 - 10 * 0.1 / 0.8 = 9.05, which snaps to 9, a shift of -0.05 pixels.
  const double y = py[0] - (py[1] - py[0]) * image.uvMin.y / dv;
  if (!std::isfinite(x) || !std::isfinite(y)) return Vector2(0, 0);
  // The viewport spans two clip units, hence the factor 2 / size. The caller multiplies by each
  // vertex's w so the shift survives the divide.
  return Vector2(static_cast<float>((std::floor(x + 0.5) - x) * 2.0 / viewport.width()),
                 static_cast<float>((std::floor(y + 0.5) - y) * 2.0 / viewport.height()));
}

}  // namespace engine
