/*
 * Turns a string and its settings into vertices, character and line records, or just into a
 * preferred size. Each path parses the text into elements at a given font size, then lays them out
 * in a rect placed around the pivot. Populate may repeat those two steps to find the best-fitting
 * size before it builds quads, and replaces the results of the previous call.
 */
#include "engine/ui/text/text_generator.h"

#include <algorithm>
#include <limits>

#include "engine/ui/text/rich_text_parser.h"
#include "engine/ui/text/text_layout.h"

namespace engine {

namespace {

// The size is a separate argument so that the best-fit search can try sizes other than s.fontSize.
// Sprites stay off, as the options' default has it.
std::vector<TextElement> Parse(const std::string& text, const TextGenerationSettings& s, int size) {
  RichTextOptions o;
  o.richText = s.richText;
  o.size = static_cast<float>(size);
  o.color = s.color;
  o.bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
  o.italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
  return ParseRichText(text, o);
}

TextLayoutResult Layout(const std::vector<TextElement>& els, const TextGenerationSettings& s,
                        int size, const Rect& rect, bool wrap, bool truncate) {
  const Font* font = s.font ? s.font : Font::GetDefault();
  TextLayoutSettings ls;
  ls.font = font;
  ls.rect = rect;
  ls.alignment = s.textAnchor;
  ls.lineSpacing = s.lineSpacing;
  ls.baseSize = static_cast<float>(size);
  ls.wrap = wrap;
  ls.truncate = truncate;
  return LayoutText(els, ls,
                    [font](const TextElement& e) { return font->Glyph(e.ch, e.size, e.bold); });
}

// Puts the pivot at the origin: extents of 100 by 40 with pivot (0.5, 0.5) give a rect starting at
// (-50, -20).
Rect ExtentsRect(const TextGenerationSettings& s) {
  Vector2 e = s.generationExtents;
  return Rect(-s.pivot.x * e.x, -s.pivot.y * e.y, e.x, e.y);
}

}  // namespace

bool TextGenerator::Populate(const std::string& text, const TextGenerationSettings& s) {
  verts_.clear();
  quadGlyphs_.clear();
  const Font* font = s.font ? s.font : Font::GetDefault();
  faces_ = font->faces;
  characters_.clear();
  lines_.clear();
  visible_ = 0;
  extents_ = ExtentsRect(s);
  bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  bool truncate = s.verticalOverflow == VerticalWrapMode::Truncate;

  int size = std::max(1, s.fontSize);
  if (s.resizeTextForBestFit) {
    // The largest size whose lines all fit the extents.
    int lo = std::max(1, std::min(s.resizeTextMinSize, s.resizeTextMaxSize));
    // With the bounds swapped, say 40 and 10, both ends become 10.
    int hi = std::max(lo, s.resizeTextMaxSize);
    // Stays at the smallest size when no size fits.
    int best = lo;
    // Binary search, which relies on larger sizes needing more room. From 10 to 40 it tries 25; if
    // that fits, it goes on with 26 to 40 and tries 33.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      TextLayoutResult r = Layout(Parse(text, s, mid), s, mid, extents_, wrap, false);
      // Width counts only without wrapping, since wrapping already breaks lines at the extents'
      // width.
      bool fits =
          r.height <= extents_.height + 0.001f && (wrap || r.width <= extents_.width + 0.001f);
      if (fits) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = best;
  }
  fontSizeUsed_ = size;

  std::vector<TextElement> els = Parse(text, s, size);
  TextLayoutResult r = Layout(els, s, size, extents_, wrap, truncate);
  characters_.reserve(els.size());
  for (size_t i = 0; i < els.size(); ++i) {
    const PlacedElement& p = r.elements[i];
    // Recorded before the visibility check, so characters_ matches the elements index for index,
    // whitespace and truncated ones included.
    characters_.push_back({p.cursor, p.advance});
    if (!p.visible) continue;
    const float slant = els[i].italic ? font->ItalicSlant(p.key) : 0.0f;
    const std::array<Vector2, 4> corners = QuadCorners(p.min, p.max, p.cursor.y, slant);
    // Texture corners in the order of QuadCorners: bottom left, top left, top right, bottom right.
    constexpr float kU[4] = {0, 0, 1, 1}, kV[4] = {0, 1, 1, 0};
    UIVertex v;
    v.color = Color32(els[i].color);
    for (int k = 0; k < 4; ++k) {
      v.position = Vector3(corners[static_cast<size_t>(k)].x, corners[static_cast<size_t>(k)].y);
      v.uv0 = Vector4(kU[k], kV[k]);
      verts_.push_back(v);
    }
    // One entry per four vertices, so glyph q belongs to the vertices from 4 * q on.
    quadGlyphs_.push_back({p.key, els[i].size});
    ++visible_;
  }
  for (const LaidOutLine& l : r.lines) lines_.push_back({l.start, l.height, l.top});
  return true;
}

// Measures at s.fontSize, ignoring best fit.
float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& s) {
  int size = std::max(1, s.fontSize);
  return Layout(Parse(text, s, size), s, size, ExtentsRect(s), false, false).width;
}

// Only the width of the extents matters here; the height returned covers lines that would be
// truncated.
float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& s) {
  int size = std::max(1, s.fontSize);
  bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  return Layout(Parse(text, s, size), s, size, ExtentsRect(s), wrap, false).height;
}

}  // namespace engine
