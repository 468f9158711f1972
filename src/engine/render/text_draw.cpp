#include "engine/render/text_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/glyph_box.h"
#include "engine/render/render_view.h"

namespace engine {

namespace {
// Larger text is drawn from bitmaps of this size, scaled up.
constexpr int kMaxPixelSize = 256;

Vector2 ToPixels(const RenderView& view, const Vector4& clip) {
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1.0f;
  return Vector2((clip.x / w * 0.5f + 0.5f) * static_cast<float>(view.viewport.width()),
                 (clip.y / w * 0.5f + 0.5f) * static_cast<float>(view.viewport.height()));
}
}  // namespace

float CanvasPixelsPerUnit(const Matrix4x4& rootToWorld, const RenderView& view) {
  const Matrix4x4 toClip = view.worldToClip * rootToWorld;
  const Vector2 a = ToPixels(view, toClip * Vector4(0, 0, 0, 1));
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
  px = std::isfinite(px) ? std::clamp(px, 1.0f, static_cast<float>(kMaxPixelSize)) : 1.0f;
  key.pixelSize = static_cast<uint16_t>(px);
  const GlyphBitmap* bitmap = faces->Bitmap(key);
  if (!bitmap) {
    image.draw = false;
    return image;
  }
  image.texture = TextureView{bitmap->rgba.data(), bitmap->width, bitmap->height};
  image.uvMin = Vector2(bitmap->uvMin[0], bitmap->uvMin[1]);
  image.uvMax = Vector2(bitmap->uvMax[0], bitmap->uvMax[1]);
  return image;
}

}  // namespace engine
