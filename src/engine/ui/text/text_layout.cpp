/*
 * Places text elements in a box in three passes. The first collects glyphs and kerned advances,
 * the second breaks the elements into lines and measures them, and the third aligns the kept lines
 * and positions their quads. Line spans are half-open index ranges that together cover the
 * elements in order, so a result can be matched to its element by index. The y axis points up, so
 * lines are placed from the rect's top downwards.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>

namespace engine {

// Every character listed here is also a place where a line may wrap, the no-break space included.
bool IsWhitespace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u00A0' || c == U'\u200B';
}

namespace {
// Absorbs float rounding, so text in a box of exactly its own measured size neither wraps nor gets
// truncated.
constexpr float kFitSlack = 0.001f;

struct Span {
  int start, end;
};

// With advances of 10 and a width of 45, "ab cd" overflows at 'd' (40 + 10). The line breaks after
// the space, giving {0,3}, and x restarts at 10 for the 'c' already passed. The last span is
// {3,5}.
std::vector<Span> BreakLines(const std::vector<TextElement>& els, const std::vector<float>& adv,
                             bool wrap, float maxWidth) {
  std::vector<Span> spans;
  int n = static_cast<int>(els.size());
  int lineStart = 0, lastSpace = -1;
  float x = 0;
  for (int i = 0; i < n; ++i) {
    char32_t c = els[static_cast<size_t>(i)].ch;
    if (c == U'\n') {
      // The newline belongs to the line it ends, so "a\n" gives {0,2} and an empty {2,2}.
      spans.push_back({lineStart, i + 1});
      lineStart = i + 1;
      lastSpace = -1;
      x = 0;
      continue;
    }
    float a = adv[static_cast<size_t>(i)];
    bool space = els[static_cast<size_t>(i)].sprite < 0 && IsWhitespace(c);
    // Spaces never start a new line but hang past the edge. Requiring i > lineStart leaves at
    // least one element on a line, however narrow the box.
    if (wrap && !space && i > lineStart && x + a > maxWidth + kFitSlack) {
      int breakAt = lastSpace >= lineStart ? lastSpace + 1 : i;
      spans.push_back({lineStart, breakAt});
      lineStart = breakAt;
      lastSpace = -1;
      x = 0;
      for (int k = lineStart; k < i; ++k) x += adv[static_cast<size_t>(k)];
    }
    if (space) lastSpace = i;
    x += a;
  }
  // Pushed even when empty, so empty text still has one line.
  spans.push_back({lineStart, n});
  return spans;
}
}  // namespace

TextLayoutResult LayoutText(const std::vector<TextElement>& els, const TextLayoutSettings& s,
                            const std::function<GlyphInfo(const TextElement&)>& glyphOf) {
  TextLayoutResult out;
  out.elements.resize(els.size());
  const Font* font = s.font ? s.font : Font::GetDefault();
  std::vector<float> adv(els.size());
  std::vector<GlyphInfo> glyphs(els.size());
  for (size_t i = 0; i < els.size(); ++i) {
    if (els[i].ch != U'\n') glyphs[i] = glyphOf(els[i]);
    adv[i] = glyphs[i].advance;
    out.elements[i].key = glyphs[i].key;
    // Kerning moves the pen between neighbours of one size and weight.
    if (i > 0 && els[i].size == els[i - 1].size && els[i].bold == els[i - 1].bold)
      adv[i - 1] += font->Kerning(glyphs[i - 1].key, glyphs[i].key, els[i].size);
  }
  // Copied only after the loop, because kerning changes the advance of the previous element.
  for (size_t i = 0; i < els.size(); ++i) out.elements[i].advance = adv[i];
  float spacing = s.lineSpacing;
  std::vector<Span> spans = BreakLines(els, adv, s.wrap, s.rect.width);

  std::vector<LaidOutLine> lines;
  for (const Span& sp : spans) {
    LaidOutLine line;
    line.start = sp.start;
    line.end = sp.end;
    float maxSize = 0;
    // Starts before the line, so a line of only whitespace gets width 0.
    int lastInk = sp.start - 1;
    for (int i = sp.start; i < sp.end; ++i) {
      const TextElement& e = els[static_cast<size_t>(i)];
      if (e.ch != U'\n') maxSize = std::max(maxSize, e.size);
      if (e.sprite >= 0 || !IsWhitespace(e.ch)) lastInk = i;
    }
    if (maxSize <= 0) maxSize = s.baseSize;
    for (int i = sp.start; i <= lastInk; ++i) line.width += adv[static_cast<size_t>(i)];
    line.ascent = font->Ascent(maxSize);
    // Spacing scales the height but not the ascent, so extra room falls below the text.
    line.height = font->LineHeight(maxSize) * spacing;
    lines.push_back(line);
    out.width = std::max(out.width, line.width);
    out.height += line.height;
  }
  out.totalLines = static_cast<int>(lines.size());

  size_t kept = lines.size();
  if (s.truncate) {
    float h = 0;
    kept = 0;
    for (const auto& l : lines) {
      // Stops at the first line that does not fit, even if a later one would. In a height of 50,
      // lines of 20 keep two.
      if (h + l.height > s.rect.height + kFitSlack) break;
      h += l.height;
      ++kept;
    }
  }
  float blockHeight = 0;
  for (size_t i = 0; i < kept; ++i) blockHeight += lines[i].height;
  float alignX = AnchorAlignX(s.alignment), alignY = AnchorAlignY(s.alignment);
  // A block of 40 centred in a height of 100 starts 30 below the top edge. A block taller than the
  // box makes the difference negative and spills over both edges.
  float top = s.rect.yMax() - (s.rect.height - blockHeight) * alignY;

  // Elements of dropped lines are not touched here and keep line -1 and visible false.
  for (size_t li = 0; li < kept; ++li) {
    LaidOutLine& line = lines[li];
    line.top = top;
    float baseline = top - line.ascent;
    float x = s.rect.xMin() + (s.rect.width - line.width) * alignX;
    for (int i = line.start; i < line.end; ++i) {
      const TextElement& e = els[static_cast<size_t>(i)];
      PlacedElement& p = out.elements[static_cast<size_t>(i)];
      p.line = static_cast<int>(li);
      p.cursor = Vector2(x, baseline);
      const GlyphInfo& g = glyphs[static_cast<size_t>(i)];
      p.min = Vector2(x + g.min.x, baseline + g.min.y);
      p.max = Vector2(x + g.max.x, baseline + g.max.y);
      p.visible = e.sprite >= 0 || !IsWhitespace(e.ch);
      if (p.visible) ++out.visibleCount;
      x += p.advance;
    }
    top -= line.height;
  }
  lines.resize(kept);
  out.lines = std::move(lines);
  return out;
}

std::array<Vector2, 4> QuadCorners(Vector2 min, Vector2 max, float baseline, float slant) {
  // Heights are relative to the baseline: with slant 0.2, a top 10 above it moves right by 2 and a
  // bottom 5 below it moves left by 1.
  const float bottom = (min.y - baseline) * slant, top = (max.y - baseline) * slant;
  return {Vector2(min.x + bottom, min.y), Vector2(min.x + top, max.y), Vector2(max.x + top, max.y),
          Vector2(max.x + bottom, min.y)};
}

}  // namespace engine
