#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/text/font_face.h"

namespace engine {

// Which glyph of which face, at which pixel size, a quad of text shows.
struct GlyphKey {
  int16_t face = -1;  // -1: the font has no faces (glyphs are drawn as boxes)
  uint16_t pixelSize = 0;
  uint32_t index = 0;
  bool valid() const { return face >= 0; }
};

// Font files to look for, per role; the first of each list that opens is used.
struct FontFiles {
  std::vector<std::string> latin, latinBold, cjk;
  // Debian's paths of fonts-dejavu-core and fonts-wqy-microhei (and a few alike).
  static FontFiles Debian();
};

// The faces a font takes its glyphs from, in fallback order (Latin, then CJK), with the
// rasterised bitmaps of the glyphs drawn so far, one per glyph and pixel size.
class FontFaces {
 public:
  // Null, with a logged error, when no Latin face can be opened. A missing CJK face is logged
  // too; its characters then show the Latin face's missing-glyph box.
  static std::shared_ptr<FontFaces> Open(const FontFiles& files);

  // The face holding `c`: for bold text the bold face first, then the Latin face, then the
  // fallbacks; the Latin face's missing-glyph box when none has it. The pixel size is left 0.
  GlyphKey Find(char32_t c, bool bold) const;
  FontFace& face(int i) { return *faces_[static_cast<size_t>(i)]; }
  const FontFace& face(int i) const { return *faces_[static_cast<size_t>(i)]; }
  int faceCount() const { return static_cast<int>(faces_.size()); }
  FontFace& latin() { return *faces_.front(); }
  const FontFace& latin() const { return *faces_.front(); }

  // The glyph's bitmap at its key's pixel size, rasterised on first use and kept; null for a
  // glyph without ink or a key of another font.
  const GlyphBitmap* Bitmap(GlyphKey key);
  // How many glyph bitmaps were rasterised (each once).
  int rasterisedCount() const { return static_cast<int>(bitmaps_.size()); }

 private:
  FreeTypeLibrary library_;
  std::vector<std::unique_ptr<FontFace>> faces_;  // Latin, then bold and CJK when found
  int bold_ = -1;
  std::unordered_map<uint64_t, GlyphBitmap> bitmaps_;
};

}  // namespace engine
