/*
 * Walks a canvas's transform tree depth first and turns each graphic's mesh into clip-space
 * vertices for the rasterizer. DrawCanvas builds a walker for one canvas, and Visit recurses from
 * that canvas's transform, handing the accumulated matrix down. The mask level is state shared
 * across the walk: Visit raises it around a mask's children and restores it afterwards, and
 * TestFor turns it into a stencil test. DrawGraphic fills one vertex buffer that the next graphic
 * overwrites, then draws with a single texture or hands over to the label methods, which choose a
 * texture per quad.
 */
#include "engine/render/canvas_pass.h"

#include <array>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/material.h"
#include "engine/render/render_view.h"
#include "engine/render/text_draw.h"
#include "engine/render/triangle_rasterizer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/maskable_graphic.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/rich_text_label.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_layers.h"

namespace engine {
namespace {

TextureView TextureOfSprite(const Sprite* s) {
  return s ? TextureView::Of(s->texture.get()) : TextureView();
}

// An Image or RawImage is settled by its own type, so an Image with no active sprite gives an
// empty view and does not fall back to its material's texture.
TextureView GraphicTexture(const Graphic& g) {
  if (auto* image = dynamic_cast<const Image*>(&g)) return TextureOfSprite(image->activeSprite());
  if (auto* raw = dynamic_cast<const RawImage*>(&g)) return TextureView::Of(raw->texture());
  if (auto* m = dynamic_cast<const Material*>(g.material()))
    return TextureView::OfObject(m->mainTexture());
  return TextureView();
}

// The canvas pass's vertex room, kept by the world so a steady frame allocates nothing.
struct CanvasDrawRoom : WorldSystem {
  std::vector<RasterVertex> vertices;
};

class CanvasWalker {
 public:
  CanvasWalker(Canvas& canvas, const RenderView& view, bool depthTest, TriangleRasterizer& raster,
               std::vector<RasterVertex>& vertices)
      : view_(view), depthTest_(depthTest), raster_(raster), vertices_(vertices) {
    // Taken from the root even when a nested canvas is drawn, because DrawGraphic reads clip rects
    // in the root canvas's space.
    rootToWorld_ = canvas.rootCanvas()->transform()->localToWorldMatrix();
    pixelsPerUnit_ = CanvasPixelsPerUnit(rootToWorld_, view_);
  }

  void Visit(Transform* t, const Matrix4x4& parentToWorld, const PixelRect& scissor, bool top) {
    GameObject* go = t->gameObject();
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
    // Returning before the child loop leaves out the whole subtree, whatever layers the children
    // are on.
    if (go->layer() == ui_layers::kIgnoreDisplay) return;
    // The canvas being drawn skips this check; as its own sorting canvas it would otherwise return
    // at once and draw nothing.
    if (!top) {
      if (Canvas* nested = go->GetComponent<Canvas>()) {
        if (!nested->isActiveAndEnabled()) return;
        if (nested->sortingCanvas() == nested) return;
      }
    }
    // Built from the parent's matrix on the way down, so no object has to climb its ancestors
    // again.
    Matrix4x4 toWorld =
        parentToWorld * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    CanvasRenderer* cr = go->GetComponent<CanvasRenderer>();
    Graphic* graphic = go->GetComponent<Graphic>();
    Mask* mask = go->GetComponent<Mask>();
    // A switched-off mask counts as absent: its graphic draws like any other and its children are
    // not clipped by it.
    if (mask && !mask->MaskEnabled()) mask = nullptr;
    // A mask's graphic marks its visible pixels one stencil level deeper; what lies below is
    // drawn only there. Levels past the stencil's range leave the clip as it is.
    const bool masking = mask && cr && maskLevel_ < 255;
    if (cr && graphic) {
      // The test is taken before the level is raised, so a mask's own graphic is clipped only by
      // the masks outside it. For a mask inside one other mask the level is 1: its graphic tests
      // with 1 and writes 2, and its children then test with 2.
      StencilState stencil = TestFor(*graphic);
      if (masking) {
        stencil.write = true;
        stencil.writeValue = static_cast<uint8_t>(maskLevel_ + 1);
      }
      DrawGraphic(*cr, *graphic, toWorld, scissor, stencil, cr->colorWrite());
    }

    if (masking) ++maskLevel_;
    // Drawing changes no hierarchy, so the children are walked in place.
    for (Transform* child : t->children()) Visit(child, toWorld, scissor, false);
    if (masking) {
      // Lowered before the second draw so that both values below are relative to the outer level.
      // In the example of a mask within a mask, the level returns to 1, and the draw tests with 2
      // and writes 1.
      --maskLevel_;
      if (graphic) {
        // Back to the outer level where the mask had marked, so its siblings see the outer clip.
        StencilState unmask;
        unmask.test = true;
        unmask.ref = static_cast<uint8_t>(maskLevel_ + 1);
        unmask.write = true;
        unmask.writeValue = static_cast<uint8_t>(maskLevel_);
        DrawGraphic(*cr, *graphic, toWorld, scissor, unmask, false);
      }
    }
  }

 private:
  PixelRect ClipToCorners(const std::array<Vector3, 4>& corners, const PixelRect& scissor) const {
    PixelRect bounds;
    // When no pixel bounds can be given, the scissor stays as it was, so the rect clips nothing.
    if (!view_.PixelBounds(corners.data(), 4, bounds)) return scissor;
    return scissor.Intersect(bounds);
  }

  // The stencil test a graphic draws with: inside the masks above it, unless it is not maskable.
  StencilState TestFor(const Graphic& g) const {
    StencilState s;
    auto* maskable = dynamic_cast<const MaskableGraphic*>(&g);
    // Only a MaskableGraphic can opt out of masking; a graphic of another type is tested whenever
    // a mask is above it.
    if (maskLevel_ > 0 && (!maskable || maskable->maskable())) {
      s.test = true;
      s.ref = static_cast<uint8_t>(maskLevel_);
    }
    return s;
  }

  // The scissor is taken by value, so narrowing it to a clip rect affects this graphic alone and
  // not the children Visit goes on to.
  void DrawGraphic(CanvasRenderer& cr, Graphic& g, const Matrix4x4& toWorld, PixelRect scissor,
                   const StencilState& stencil, bool colorWrite) {
    const UIMesh& mesh = cr.mesh();
    if (mesh.vertices.empty() || mesh.indices.empty()) return;
    // A graphic that writes no colour must still pass if it writes the stencil; hidden masks and
    // the unmasking draw depend on that.
    if (!g.isActiveAndEnabled() || cr.cull() || (!colorWrite && !stencil.write)) return;
    float alpha = cr.GetInheritedAlpha();
    // Written as a negation so that a NaN alpha is rejected too.
    if (!(alpha > 0.0f)) return;
    if (cr.hasRectClipping()) {
      Rect r = cr.clipRect();
      // All four corners are projected because the canvas may be rotated or seen in perspective,
      // where two opposite corners would not give the full extent.
      std::array<Vector3, 4> corners = {
          rootToWorld_.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0)),
          rootToWorld_.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0)),
          rootToWorld_.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0)),
          rootToWorld_.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0))};
      scissor = ClipToCorners(corners, scissor);
    }
    if (scissor.empty()) return;

    Color tint = cr.GetColor();
    Matrix4x4 toClip = view_.worldToClip * toWorld;
    // Shrinking a vector keeps its capacity, so memory is needed only when a mesh is larger than
    // those before it.
    vertices_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const UIVertex& v = mesh.vertices[i];
      RasterVertex& out = vertices_[i];
      out.position = toClip * Vector4(v.position.x, v.position.y, v.position.z, 1.0f);
      Color c = v.color;
      out.color = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * alpha);
      out.uv = Vector2(v.uv0.x, v.uv0.y);
    }

    RasterState state;
    state.viewport = view_.viewport;
    state.scissor = scissor;
    state.depthTest = depthTest_;
    state.blend = BlendMode::Alpha;
    state.colorWrite = colorWrite;
    state.stencil = stencil;
    // Labels leave before a texture is chosen, since their quads can each need a different one.
    // The vertices must already be transformed here, as both label methods draw from the shared
    // buffer.
    if (auto* label = dynamic_cast<RichTextLabel*>(&g)) {
      DrawRichLabel(*label, state, mesh);
      return;
    }
    if (auto* text = dynamic_cast<Text*>(&g)) {
      DrawLabel(*text, state, mesh);
      return;
    }
    state.texture = GraphicTexture(g);
    raster_.DrawIndexed(state, vertices_, mesh.indices);
  }

  // A quad per visible character, in order (VText moves them, keeping the order).
  void DrawLabel(Text& text, const RasterState& state, const UIMesh& mesh) {
    const TextGenerator& gen = text.cachedTextGenerator();
    const std::vector<QuadGlyph>& glyphs = gen.quadGlyphs();
    FontFaces* faces = gen.faces().get();
    DrawTextQuads(
        raster_, state, vertices_, mesh.indices, static_cast<int>(glyphs.size()),
        [&](int q) { return GlyphImage(faces, glyphs[static_cast<size_t>(q)], pixelsPerUnit_); });
  }

  // Quads follow the visible characters in order; inline sprites take their sprite's texture,
  // letters their glyphs.
  void DrawRichLabel(RichTextLabel& label, const RasterState& state, const UIMesh& mesh) {
    const RichTextInfo& info = label.textInfo();
    const std::vector<RichCharacterInfo>& chars = info.characterInfo;
    int visible = 0;
    for (const RichCharacterInfo& ci : chars) visible += ci.isVisible;
    SpriteAsset* asset = label.spriteAsset();
    FontFaces* faces = info.faces.get();
    // The triangles come in quad order, so the visible character of a quad is found by walking
    // on from the last one.
    int lastQuad = -1;
    size_t at = 0;
    DrawTextQuads(raster_, state, vertices_, mesh.indices, visible, [&](int q) {
      // The cursor only moves forwards, so a request for an earlier quad restarts it from the
      // first character.
      if (q < lastQuad) lastQuad = -1, at = 0;
      // Stops with `at` one past the wanted character, hence the `at - 1` below. With characters
      // visible, hidden, visible, quad 0 leaves `at` at 1 and quad 1 leaves it at 3, which picks
      // character 2. Asking for the same quad again skips the loop and finds the same character.
      for (; lastQuad < q; ++at)
        if (chars[at].isVisible) ++lastQuad;
      const RichCharacterInfo& ci = chars[at - 1];
      if (!ci.isSprite) return GlyphImage(faces, {ci.glyph, ci.pointSize}, pixelsPerUnit_);
      QuadImage image;
      image.texture = asset ? TextureOfSprite(asset->At(ci.spriteIndex)) : TextureView();
      return image;
    });
  }

  const RenderView& view_;
  bool depthTest_;
  TriangleRasterizer& raster_;
  Matrix4x4 rootToWorld_;
  float pixelsPerUnit_ = 1;
  std::vector<RasterVertex>& vertices_;
  int maskLevel_ = 0;
};

}  // namespace

void DrawCanvas(Canvas& canvas, const RenderView& view, bool depthTest,
                TriangleRasterizer& raster) {
  Transform* t = canvas.transform();
  if (!t) return;
  World* world = World::CurrentOrNull();
  if (!world) return;
  CanvasWalker walker(canvas, view, depthTest, raster, world->System<CanvasDrawRoom>().vertices);
  // Visit applies the canvas's own local transform itself, so it must start from the parent's
  // matrix or that transform would count twice.
  Matrix4x4 parentToWorld = t->parent() ? t->parent()->localToWorldMatrix() : Matrix4x4::identity();
  walker.Visit(t, parentToWorld, view.viewport, true);
}

}  // namespace engine
