#pragma once
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/render/triangle_rasterizer.h"
#include "engine/ui/text/font.h"

namespace engine {

struct RenderView;

// What one quad of a label shows: a texture, and where the quad's 0..1 texture coordinates
// land in it. `draw` is false for a glyph without ink.
struct QuadImage {
  TextureView texture;
  Vector2 uvMin{0, 0}, uvMax{1, 1};
  TextureFilter filter = TextureFilter::Bilinear;
  bool draw = true;
};

// Screen pixels per unit of a canvas's root space (its scale on screen, not its children's
// animated scale, so the glyph bitmaps' sizes stay put while a popup scales in).
float CanvasPixelsPerUnit(const Matrix4x4& rootToWorld, const RenderView& view);

// The image of a glyph quad: its bitmap at the font size times `pixelsPerUnit`, rasterised on
// first use; the glyph box when there are no faces.
QuadImage GlyphImage(FontFaces* faces, const QuadGlyph& glyph, float pixelsPerUnit);

// The shift, in clip units of a vertex at `w`, that moves a glyph quad of `vertices` starting at
// `first` so its image's pixel grid lands on whole pixels of `viewport`: the bitmap's texels
// then cover whole pixels (crisp small text) while the layout stays where it was. Zero when
// the quad is incomplete or degenerate.
Vector2 GlyphSnap(const std::vector<RasterVertex>& vertices, size_t first, const QuadImage& image,
                  const PixelRect& viewport);

// Draws the triangles of a text mesh whose quads (four vertices each, modifiers may repeat the
// run) show `imageOf(quad index)`, each glyph's image snapped to whole pixels.
template <class ImageOf>
void DrawTextQuads(TriangleRasterizer& raster, RasterState state,
                   const std::vector<RasterVertex>& vertices, const std::vector<int>& indices,
                   int quadCount, const ImageOf& imageOf) {
  if (quadCount <= 0) return;
  const int n = static_cast<int>(vertices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
    const QuadImage image = imageOf((i0 / 4) % quadCount);
    if (!image.draw) continue;
    state.texture = image.texture;
    state.filter = image.filter;
    const Vector2 snap =
        GlyphSnap(vertices, static_cast<size_t>(i0 / 4) * 4, image, state.viewport);
    RasterVertex v[3] = {vertices[static_cast<size_t>(i0)], vertices[static_cast<size_t>(i1)],
                         vertices[static_cast<size_t>(i2)]};
    for (RasterVertex& r : v) {
      r.uv = Vector2(image.uvMin.x + r.uv.x * (image.uvMax.x - image.uvMin.x),
                     image.uvMin.y + r.uv.y * (image.uvMax.y - image.uvMin.y));
      r.position.x += snap.x * r.position.w;
      r.position.y += snap.y * r.position.w;
    }
    raster.DrawTriangle(state, v[0], v[1], v[2]);
  }
}

}  // namespace engine
