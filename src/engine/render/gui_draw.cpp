/*
 * Paints recorded GUI controls as textured quads, in the order they were recorded. DrawGuiRecords
 * fills a panel for boxes and buttons, then lays the text over it. Text places one glyph at a time
 * and sends each through Fill, the single place where quads reach the rasterizer and the y axis is
 * flipped.
 */
#include "engine/render/gui_draw.h"

#include <cmath>
#include <string>

#include "engine/render/render_view.h"
#include "engine/render/text_draw.h"
#include "engine/render/triangle_rasterizer.h"
#include "engine/ui/text/font.h"

namespace engine {
namespace {

constexpr float kFontSize = 13.0f, kPadding = 2.0f;

class GuiPainter {
 public:
  GuiPainter(const RenderView& screen, float screenHeight, TriangleRasterizer& raster)
      : screen_(screen), screenHeight_(screenHeight), raster_(raster) {}

  // A rectangle given from the top left, in screen pixels.
  void Fill(const Rect& r, const Color& color, const QuadImage& image, const PixelRect& scissor) {
    float x0 = r.xMin(), x1 = r.xMax();
    // Turns top-left coordinates into bottom-left ones, so the rect's top edge becomes the larger
    // y. On a screen 600 high, a rect from y 10 to 30 spans 570 to 590.
    float y1 = screenHeight_ - r.yMin(), y0 = screenHeight_ - r.yMax();
    RasterState state;
    state.viewport = screen_.viewport;
    state.scissor = scissor;
    state.texture = image.texture;
    state.filter = image.filter;
    auto vertex = [&](float x, float y, float u, float v) {
      RasterVertex out;
      out.position = screen_.worldToClip * Vector4(x, y, 0, 1);
      out.color = color;
      out.uv = Vector2(u, v);
      return out;
    };
    const Vector2 lo = image.uvMin, hi = image.uvMax;
    RasterVertex a = vertex(x0, y0, lo.x, lo.y), b = vertex(x0, y1, lo.x, hi.y),
                 c = vertex(x1, y1, hi.x, hi.y), d = vertex(x1, y0, hi.x, lo.y);
    raster_.DrawTriangle(state, a, b, c);
    raster_.DrawTriangle(state, c, d, a);
  }

  // Lines of the built-in font, from the top left or centred in `r`, clipped to it.
  void Text(const Rect& r, const std::string& text, const Color& color, bool centred) {
    const Font& font = *Font::GetDefault();
    FontFaces* faces = font.faces.get();
    const PixelRect clip = ScreenPixels(r);
    const std::u32string chars = DecodeUtf8(text);
    const float lineHeight = font.LineHeight(kFontSize), ascent = font.Ascent(kFontSize);
    // Counted beforehand because centring needs the height of the whole block. Two lines of height
    // 15 in a rect 40 high start 5 below its top.
    int lines = 1;
    for (char32_t ch : chars) lines += ch == U'\n';
    const float blockHeight = static_cast<float>(lines) * lineHeight;
    float top = centred ? r.y + (r.height - blockHeight) * 0.5f : r.y + kPadding;
    // The `<=` lets empty text or an empty last line take one turn. Each turn moves `start` past
    // the line break, and at the end of the text to size + 1, which ends the loop.
    for (size_t start = 0; start <= chars.size();) {
      size_t end = chars.find(U'\n', start);
      if (end == std::u32string::npos) end = chars.size();
      float width = 0;
      for (size_t i = start; i < end; ++i) width += font.Advance(chars[i], kFontSize, false);
      float x = centred ? r.x + (r.width - width) * 0.5f : r.x + kPadding;
      const float baseline = top + ascent;  // y grows downwards here
      for (size_t i = start; i < end; ++i) {
        const GlyphInfo g = font.Glyph(chars[i], kFontSize, false);
        // Glyphs without area and blanks draw nothing, but still advance x below.
        if (g.max.x > g.min.x && g.max.y > g.min.y && chars[i] != U' ' && chars[i] != U'\t') {
          const QuadImage image = GlyphImage(faces, {g.key, kFontSize}, 1.0f);
          if (image.draw)
            Fill(Rect(x + g.min.x, baseline - g.max.y, g.max.x - g.min.x, g.max.y - g.min.y), color,
                 image, clip);
        }
        x += g.advance;
      }
      top += lineHeight;
      start = end + 1;
    }
  }

 private:
  PixelRect ScreenPixels(const Rect& r) const {
    Vector3 corners[2] = {Vector3(r.xMin(), screenHeight_ - r.yMax(), 0),
                          Vector3(r.xMax(), screenHeight_ - r.yMin(), 0)};
    PixelRect out;
    // If the rect has no pixel bounds, the text is clipped only to the viewport.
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
    // A label has no panel, and its text starts at the top left instead of being centred.
    bool panel = rec.kind == "Box" || rec.kind == "Button";
    if (panel) {
      Color fill =
          rec.kind == "Button" ? Color(0.35f, 0.35f, 0.35f, 0.9f) : Color(0.1f, 0.1f, 0.1f, 0.6f);
      painter.Fill(rec.rect, fill * rec.color, QuadImage(), screen.viewport);
    }
    if (!rec.text.empty()) painter.Text(rec.rect, rec.text, rec.color, panel);
  }
}

}  // namespace engine
