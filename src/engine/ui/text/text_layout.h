#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/rich_text_parser.h"
#include "engine/ui/text_anchor.h"

namespace engine {

struct TextLayoutSettings {
  const Font* font = nullptr;
  Rect rect;  // the box to align in (local space)
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  float baseSize = 14;   // line height of empty lines
  bool wrap = true;      // break lines at the rect's width
  bool truncate = true;  // drop lines that do not fit the rect's height
};

struct PlacedElement {
  int line = -1;         // -1 when its line was truncated
  bool visible = false;  // has a quad: not whitespace and on a kept line
  float advance = 0;
  Vector2 cursor;    // pen position on the baseline
  Vector2 min, max;  // quad
  GlyphKey key;      // the glyph image the quad shows (invalid for sprites)
};

struct LaidOutLine {
  int start = 0;    // first element
  int end = 0;      // one past the last element
  float width = 0;  // without trailing whitespace
  float height = 0;
  float ascent = 0;
  float top = 0;  // y of the line's top edge
};

struct TextLayoutResult {
  std::vector<PlacedElement> elements;
  std::vector<LaidOutLine> lines;  // kept lines
  int totalLines = 0;              // before truncation
  float width = 0;                 // widest line
  float height = 0;                // all lines, truncated or not
  int visibleCount = 0;
};

// Breaks elements into lines (at spaces when wrapping; a word longer than a line breaks
// between characters; '\n' always breaks), aligns the lines in the rect and places each
// element's quad where `glyphOf` puts it around the pen (sprites have their own); the font's
// kerning adjusts the advance between neighbouring glyphs.
TextLayoutResult LayoutText(const std::vector<TextElement>& elements, const TextLayoutSettings& s,
                            const std::function<GlyphInfo(const TextElement&)>& glyphOf);

// A glyph quad's corners in mesh order (bottom left, top left, top right, bottom right),
// leaning right by `slant` per unit of height above `baseline` (italics without an italic face).
std::array<Vector2, 4> QuadCorners(Vector2 min, Vector2 max, float baseline, float slant);

bool IsWhitespace(char32_t c);

}  // namespace engine
