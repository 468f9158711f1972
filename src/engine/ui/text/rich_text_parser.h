#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

// One laid-out unit of text: a character, or an inline sprite (sprite >= 0).
struct TextElement {
  char32_t ch = 0;
  int sprite = -1;
  float size = 14;
  Color color = Color::white();
  bool bold = false;
  bool italic = false;
};

struct RichTextOptions {
  bool richText = true;
  bool allowSprites = false;
  float size = 14;
  Color color = Color::white();
  bool bold = false;
  bool italic = false;
  int spriteCount = 0;
  // Index of a sprite by name, -1 when there is none.
  std::function<int(std::string_view)> spriteByName;
};

// Splits text into elements, applying <b>, <i>, <color=#RRGGBB[AA]|name>, <size=N> (and their
// closing tags) and, when allowed, <sprite=N> / <sprite name="x">. Unknown or malformed tags
// stay as literal text; a sprite that does not exist is dropped with a warning.
std::vector<TextElement> ParseRichText(std::string_view text, const RichTextOptions& options);

// The text of the elements without tags or sprites.
std::string PlainText(const std::vector<TextElement>& elements);

bool ParseHtmlColor(std::string_view value, Color& out);

}  // namespace engine
