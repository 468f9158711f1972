/*
 * Splits tagged text into a flat list of elements, one per character or sprite, each carrying its
 * final size, colour and style. ParseRichText walks the text and offers each tag body to ApplyTag,
 * which changes the running State or appends a sprite. Text between tags is decoded from UTF-8 and
 * stamped with the style in force at that point. Whatever ApplyTag refuses stays in the output as
 * ordinary characters. PlainText goes the other way and leaves the sprites out.
 */
#include "engine/ui/text/rich_text_parser.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/ui/text/font.h"

namespace engine {

namespace {

// Strips any mix of spaces and quotes from both ends without pairing them, so "12", '12' and 12
// read alike.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  return s;
}

bool ParseFloat(std::string_view s, float& out) {
  // strtof needs a terminated string, which a view into the middle of the text does not provide.
  std::string copy(Trim(s));
  if (copy.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(copy.c_str(), &end);
  // The whole value must be consumed: "12px" stops at the p and is refused.
  if (end != copy.c_str() + copy.size()) return false;
  out = v;
  return true;
}

// On trailing characters `out` may already have been written, so callers must go by the return
// value.
bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The open tags at the current position. Sizes and colours are stacks, so closing one returns to
// the one around it; bold and italic need only a nesting depth.
struct State {
  std::vector<float> sizes;
  std::vector<Color> colors;
  int bold = 0, italic = 0;
};

// Applies one tag body (between < and >); false when it is not a tag we know.
bool ApplyTag(std::string_view tag, State& st, const RichTextOptions& o,
              std::vector<TextElement>& out, const TextElement& current) {
  if (tag == "b") return ++st.bold, true;
  // The depth stops at 0, so a stray closing tag is swallowed and cannot cancel a later <b>. In
  // <b><b>x</b>y</b>, y is still bold at depth 1.
  if (tag == "/b") return st.bold = st.bold > 0 ? st.bold - 1 : 0, true;
  if (tag == "i") return ++st.italic, true;
  if (tag == "/i") return st.italic = st.italic > 0 ? st.italic - 1 : 0, true;
  if (tag == "/color") {
    // A closing tag with nothing open is still consumed and does not show up as text.
    if (!st.colors.empty()) st.colors.pop_back();
    return true;
  }
  if (tag == "/size") {
    if (!st.sizes.empty()) st.sizes.pop_back();
    return true;
  }
  if (tag.starts_with("color=")) {
    Color c;
    if (!ParseHtmlColor(Trim(tag.substr(6)), c)) return false;
    st.colors.push_back(c);
    return true;
  }
  if (tag.starts_with("size=")) {
    float s;
    if (!ParseFloat(tag.substr(5), s) || s <= 0) return false;
    st.sizes.push_back(s);
    return true;
  }
  // With sprites not allowed, a sprite tag is refused and so appears literally in the text.
  if (!o.allowSprites || !tag.starts_with("sprite")) return false;
  std::string_view rest = tag.substr(6);
  int index = -1;
  std::string_view name;
  if (rest.starts_with("=")) {
    if (!ParseInt(rest.substr(1), index)) return false;
  } else if (rest.starts_with(" name=")) {
    name = Trim(rest.substr(6));
    index = o.spriteByName ? o.spriteByName(name) : -1;
  } else if (rest.starts_with(" index=")) {
    if (!ParseInt(rest.substr(7), index)) return false;
  } else {
    return false;
  }
  // The tag is well formed but names no usable sprite, so it is logged and removed; returning
  // false would print it. A name that is not found arrives here as -1.
  if (index < 0 || index >= o.spriteCount) {
    Log::Warning("Rich text: no sprite " +
                 (name.empty() ? std::to_string(index) : "named '" + std::string(name) + "'"));
    return true;
  }
  // The sprite takes the size, colour and style in force, and U+FFFC, the object replacement
  // character, stands in its character slot.
  TextElement e = current;
  e.ch = U'\uFFFC';
  e.sprite = index;
  out.push_back(e);
  return true;
}

}  // namespace

// `out` is written only on success. Names are matched exactly, in lower case.
bool ParseHtmlColor(std::string_view v, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named names[] = {
      {"red", Color::red()},     {"green", Color::green()},     {"blue", Color::blue()},
      {"white", Color::white()}, {"black", Color::black()},     {"yellow", Color::yellow()},
      {"cyan", Color::cyan()},   {"magenta", Color::magenta()}, {"grey", Color::gray()},
      {"gray", Color::gray()},   {"clear", Color::clear()},     {"orange", Color(1, 0.647f, 0, 1)}};
  if (v.empty()) return false;
  if (v[0] != '#') {
    for (auto& n : names)
      if (n.name == v) return out = n.color, true;
    return false;
  }
  v.remove_prefix(1);
  if (v.size() != 6 && v.size() != 8) return false;
  // Alpha starts at 255, so six digits give an opaque colour: #80FF00 becomes 128, 255, 0, 255,
  // and 128 / 255 is about 0.5.
  int bytes[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < v.size() / 2; ++i) {
    int hi = Hex(v[2 * i]), lo = Hex(v[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = hi * 16 + lo;
  }
  out = Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
  return true;
}

std::vector<TextElement> ParseRichText(std::string_view text, const RichTextOptions& o) {
  std::vector<TextElement> out;
  State st;
  // The caller's bold and italic are combined with the tags, so </b> cannot switch off a bold that
  // came from the options.
  auto current = [&] {
    TextElement e;
    e.size = st.sizes.empty() ? o.size : st.sizes.back();
    e.color = st.colors.empty() ? o.color : st.colors.back();
    e.bold = o.bold || st.bold > 0;
    e.italic = o.italic || st.italic > 0;
    return e;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (o.richText && text[i] == '<') {
      size_t close = text.find('>', i + 1);
      size_t nextOpen = text.find('<', i + 1);
      // The closing bracket counts only if no other '<' comes first. In "a < b <b>c" the first '<'
      // is therefore plain text and the second opens a tag.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (ApplyTag(tag, st, o, out, current())) {
          i = close + 1;
          continue;
        }
      }
    }
    // Searching from i + 1 steps over a refused '<' at i itself, so each pass consumes at least
    // one byte and the loop ends.
    size_t next = text.find('<', i + 1);
    if (!o.richText) next = std::string_view::npos;
    // Cutting at '<' cannot split a character, because bytes of multi-byte UTF-8 sequences are all
    // 0x80 or above.
    std::u32string chunk = DecodeUtf8(text.substr(i, next == std::string_view::npos ? text.size() - i : next - i));
    // No tag can change the style within a chunk, so one element is filled in once and reused with
    // each character.
    TextElement e = current();
    for (char32_t c : chunk) {
      e.ch = c;
      out.push_back(e);
    }
    i = next == std::string_view::npos ? text.size() : next;
  }
  return out;
}

std::string PlainText(const std::vector<TextElement>& elements) {
  std::u32string s;
  for (const auto& e : elements)
    if (e.sprite < 0) s.push_back(e.ch);
  return EncodeUtf8(s);
}

}  // namespace engine
