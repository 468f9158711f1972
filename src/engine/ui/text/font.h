#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/scene/world_system.h"
#include "engine/ui/text/font_faces.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
ENGINE_ENUM_NAMES(FontStyle, {"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3});

// One glyph as layout places it, in the units of the font size: the pen's advance and the quad
// its image fills, around the pen on the baseline.
struct GlyphInfo {
  float advance = 0;
  Vector2 min, max;
  GlyphKey key;  // invalid for the built-in metrics
};

// The glyph a quad of a label's mesh shows, and the font size it was laid out at (the drawing
// picks the pixel size from it).
struct QuadGlyph {
  GlyphKey key;
  float size = 0;
};

// A font: its glyphs and metrics come from its faces (FreeType, unhinted font units, so layout
// depends on nothing but the font files). Without faces it falls back to the built-in metrics
// below, fractions of the font size: ascent and descent around the baseline, the line height,
// and per-glyph advances (a default for glyphs without their own), drawn as boxes.
class Font : public Object {
  ENGINE_OBJECT(Font, Object)

  void Fields(FieldVisitor& v) override;

  std::shared_ptr<FontFaces> faces;

  float ascent = 0.8f;
  float descent = 0.2f;
  float lineHeight = 1.2f;
  float defaultAdvance = 0.5f;
  float boldExtraAdvance = 0.0f;
  // Advances of single glyphs, keyed by the glyph in UTF-8.
  std::map<std::string, float> advances;

  float Ascent(float size) const;
  float Descent(float size) const;
  float LineHeight(float size) const;
  float Advance(char32_t c, float size, bool bold) const { return Glyph(c, size, bold).advance; }
  GlyphInfo Glyph(char32_t c, float size, bool bold) const;
  // How far an italic glyph's quad leans right per unit of height above the baseline: a shear
  // of a fifth, unless the glyph's face is italic itself.
  float ItalicSlant(const GlyphKey& key) const;
  // The pen's adjustment between two glyphs of this font set side by side at `size` (0 between
  // faces and for the built-in metrics).
  float Kerning(const GlyphKey& left, const GlyphKey& right, float size) const;

  // The built-in font of the current world.
  static Font* GetDefault();
};

// Per-world owner of the built-in font, made from the first font files found.
class FontLibrary : public WorldSystem {
 public:
  Font* defaultFont();
  // Where to look for the font files (Debian's paths unless set); the built-in font takes them
  // up at once.
  void set_fontFiles(FontFiles files);
  void Shutdown() override { default_.reset(); }

 private:
  Ref<Font> default_;
  FontFiles files_ = FontFiles::Debian();
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
