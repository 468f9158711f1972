#include "engine/render/gui_draw.h"

#include <cmath>
#include <string>

#include "engine/render/glyph_box.h"
#include "engine/render/render_view.h"
#include "engine/render/triangle_rasterizer.h"
#include "engine/ui/text/font.h"

namespace engine {
namespace {

constexpr float kAdvance = 7.0f, kGlyphHeight = 13.0f, kLineHeight = 15.0f, kPadding = 2.0f;

class GuiPainter {
 public:
  GuiPainter(const RenderView& screen, float screenHeight, TriangleRasterizer& raster)
      : screen_(screen), screenHeight_(screenHeight), raster_(raster) {}

  // A rectangle given from the top left, in screen pixels.
  void Fill(const Rect& r, const Color& color, const TextureView& texture,
            const PixelRect& scissor) {
    float x0 = r.xMin(), x1 = r.xMax();
    float y1 = screenHeight_ - r.yMin(), y0 = screenHeight_ - r.yMax();
    RasterState state;
    state.viewport = screen_.viewport;
    state.scissor = scissor;
    state.texture = texture;
    state.filter = TextureFilter::Point;
    auto vertex = [&](float x, float y, float u, float v) {
      RasterVertex out;
      out.position = screen_.worldToClip * Vector4(x, y, 0, 1);
      out.color = color;
      out.uv = Vector2(u, v);
      return out;
    };
    RasterVertex a = vertex(x0, y0, 0, 0), b = vertex(x0, y1, 0, 1), c = vertex(x1, y1, 1, 1),
                 d = vertex(x1, y0, 1, 0);
    raster_.DrawTriangle(state, a, b, c);
    raster_.DrawTriangle(state, c, d, a);
  }

  void Text(const Rect& r, const std::string& text, const Color& color, bool centred) {
    PixelRect clip = ScreenPixels(r);
    std::vector<std::u32string> lines(1);
    for (char32_t ch : DecodeUtf8(text)) {
      if (ch == U'\n')
        lines.emplace_back();
      else
        lines.back().push_back(ch);
    }
    float blockHeight = static_cast<float>(lines.size()) * kLineHeight;
    float top = centred ? r.y + (r.height - blockHeight) * 0.5f : r.y + kPadding;
    for (size_t l = 0; l < lines.size(); ++l) {
      float width = static_cast<float>(lines[l].size()) * kAdvance;
      float x = centred ? r.x + (r.width - width) * 0.5f : r.x + kPadding;
      float y = top + static_cast<float>(l) * kLineHeight;
      for (char32_t ch : lines[l]) {
        if (ch != U' ' && ch != U'\t')
          Fill(Rect(x, y, kAdvance, kGlyphHeight), color, GlyphBoxTexture(), clip);
        x += kAdvance;
      }
    }
  }

 private:
  PixelRect ScreenPixels(const Rect& r) const {
    Vector3 corners[2] = {Vector3(r.xMin(), screenHeight_ - r.yMax(), 0),
                          Vector3(r.xMax(), screenHeight_ - r.yMin(), 0)};
    PixelRect out;
    return screen_.PixelBounds(corners, 2, out) ? out : screen_.viewport;
  }

  const RenderView& screen_;
  float screenHeight_;
  TriangleRasterizer& raster_;
};

}  // namespace

void DrawGuiRecords(const std::vector<GuiRecord>& records, const RenderView& screen,
                    float screenHeight, TriangleRasterizer& raster) {
  GuiPainter painter(screen, screenHeight, raster);
  for (const GuiRecord& rec : records) {
    bool panel = rec.kind == "Box" || rec.kind == "Button";
    if (panel) {
      Color fill =
          rec.kind == "Button" ? Color(0.35f, 0.35f, 0.35f, 0.9f) : Color(0.1f, 0.1f, 0.1f, 0.6f);
      painter.Fill(rec.rect, fill * rec.color, TextureView(), screen.viewport);
    }
    if (!rec.text.empty()) painter.Text(rec.rect, rec.text, rec.color, panel);
  }
}

}  // namespace engine
