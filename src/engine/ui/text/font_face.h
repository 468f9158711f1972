#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

// A glyph's unscaled metrics in the face's font units, straight from the font file (no hinting),
// so layout depends on nothing but the file.
struct FaceGlyphMetrics {
  int advance = 0;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // ink box around the pen on the baseline
};

// Coverage of one glyph rasterised at a pixel size: white RGBA8 with the coverage as alpha, rows
// bottom to top, with a transparent border; `uvMin`..`uvMax` is the part that matches the
// glyph's ink box (the quad layout places).
struct GlyphBitmap {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  float uvMin[2] = {0, 0}, uvMax[2] = {1, 1};
  bool empty() const { return width <= 0 || height <= 0; }
};

// The FreeType library instance the faces of one owner share.
class FreeTypeLibrary {
 public:
  FreeTypeLibrary();
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  FT_LibraryRec_* get() const { return library_; }

 private:
  FT_LibraryRec_* library_ = nullptr;
};

// One face of a font file. Metrics are read once per glyph and kept.
class FontFace {
 public:
  // Null, with a logged error, when the file cannot be read as a font.
  static std::unique_ptr<FontFace> Open(const FreeTypeLibrary& library, const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return path_; }
  int unitsPerEm() const { return unitsPerEm_; }
  int ascender() const { return ascender_; }    // above the baseline, font units
  int descender() const { return descender_; }  // below the baseline, positive
  int lineHeight() const { return lineHeight_; }
  // The face's own style is italic or oblique (its glyphs lean already).
  bool italic() const { return italic_; }
  int glyphCount() const;

  // 0 when the face has no glyph for the code point.
  uint32_t GlyphIndex(char32_t c) const;
  const FaceGlyphMetrics& Metrics(uint32_t glyph);
  // The pen's adjustment from `left` to `right` set side by side, font units (the face's kerning
  // table; 0 without one).
  int Kerning(uint32_t left, uint32_t right) const;
  // Renders the glyph at `pixelSize` pixels per em; false when it cannot be loaded.
  bool Rasterise(uint32_t glyph, int pixelSize, GlyphBitmap& out);

 private:
  FontFace(FT_FaceRec_* face, std::string path);

  FT_FaceRec_* face_;
  std::string path_;
  int unitsPerEm_ = 1000, ascender_ = 0, descender_ = 0, lineHeight_ = 0;
  bool italic_ = false;
  int pixelSize_ = 0;  // last size set on the face
  std::unordered_map<uint32_t, FaceGlyphMetrics> metrics_;
};

}  // namespace engine
