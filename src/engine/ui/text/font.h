#pragma once
#include <map>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/scene/world_system.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
ENGINE_ENUM_NAMES(FontStyle, {"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3});

// Font metrics as fractions of the font size, so layout is deterministic without rasterising:
// ascent and descent around the baseline, the line height, and per-glyph advances (a default
// for glyphs without their own).
class Font : public Object {
  ENGINE_OBJECT(Font, Object)

  void Fields(FieldVisitor& v) override;

  float ascent = 0.8f;
  float descent = 0.2f;
  float lineHeight = 1.2f;
  float defaultAdvance = 0.5f;
  float boldExtraAdvance = 0.0f;
  // Advances of single glyphs, keyed by the glyph in UTF-8.
  std::map<std::string, float> advances;

  float Ascent(float size) const { return ascent * size; }
  float Descent(float size) const { return descent * size; }
  float LineHeight(float size) const { return lineHeight * size; }
  float Advance(char32_t c, float size, bool bold) const;

  // The built-in font of the current world.
  static Font* GetDefault();
};

// Per-world owner of the built-in font.
class FontLibrary : public WorldSystem {
 public:
  Font* defaultFont();
  void Shutdown() override { default_.reset(); }

 private:
  Ref<Font> default_;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
