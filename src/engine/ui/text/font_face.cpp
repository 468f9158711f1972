/*
 * Wraps FreeType for one font face: it opens the file, reads unscaled metrics and kerning for
 * layout, and renders glyphs to RGBA pixels for drawing. FontFace::Open is the way in and hands
 * out only scalable faces with a Unicode character map. GlyphIndex turns a code point into the
 * glyph index that Metrics, Kerning and Rasterise take. The FreeTypeLibrary must outlive its
 * faces, because shutting FreeType down also destroys the faces opened from it.
 */
#include "engine/ui/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kBorder = 1;  // transparent pixels around a bitmap, so filtering fades at its edges
// Without hinting the rendered shape follows the scaled outline, in keeping with the unhinted
// metrics; without embedded bitmaps a scalable glyph loads as an outline at every size.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
}  // namespace

// A failed start leaves the pointer null, which FontFace::Open checks before using it.
FreeTypeLibrary::FreeTypeLibrary() {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    Log::Error("Fonts: FreeType could not be started");
  }
}

FreeTypeLibrary::~FreeTypeLibrary() {
  if (library_) FT_Done_FreeType(library_);
}

// Takes ownership of the face, which the destructor releases.
FontFace::FontFace(FT_Face face, std::string path) : face_(face), path_(std::move(path)) {
  unitsPerEm_ = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  ascender_ = face->ascender;
  // FreeType gives the descender as a negative number below the baseline; here it becomes a
  // positive depth, so -483 is stored as 483.
  descender_ = -face->descender;
  // descender_ is already positive here, so the sum is the full extent from top to bottom; this
  // relies on the two assignments above.
  lineHeight_ = face->height > 0 ? face->height : ascender_ + descender_;
  italic_ = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

FontFace::~FontFace() { FT_Done_Face(face_); }

std::unique_ptr<FontFace> FontFace::Open(const FreeTypeLibrary& library, const std::string& path) {
  if (!library.get()) return nullptr;
  FT_Face face = nullptr;
  // Face index 0 takes the first font when the file is a collection (.ttc).
  if (FT_New_Face(library.get(), path.c_str(), 0, &face) != 0) {
    Log::Error("Fonts: cannot read '" + path + "' as a font");
    return nullptr;
  }
  // The Unicode map has to be selected because GlyphIndex passes code points straight to FreeType.
  if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    Log::Error("Fonts: '" + path + "' has no scalable Unicode glyphs");
    // No FontFace owns the handle yet, so it must be released by hand on this path.
    FT_Done_Face(face);
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(face, path));
}

int FontFace::glyphCount() const { return static_cast<int>(face_->num_glyphs); }

uint32_t FontFace::GlyphIndex(char32_t c) const {
  return static_cast<uint32_t>(FT_Get_Char_Index(face_, static_cast<FT_ULong>(c)));
}

// The returned reference stays valid as more glyphs are added, since unordered_map does not move
// its elements. A glyph that fails to load is kept with all-zero metrics and not loaded again.
const FaceGlyphMetrics& FontFace::Metrics(uint32_t glyph) {
  auto it = metrics_.find(glyph);
  if (it != metrics_.end()) return it->second;
  FaceGlyphMetrics m;
  // FT_LOAD_NO_SCALE makes FreeType report font units, whatever pixel size is set. The load
  // overwrites the face's single glyph slot, so the numbers are copied out.
  if (FT_Load_Glyph(face_, glyph, kLoadFlags | FT_LOAD_NO_SCALE) == 0) {
    const FT_Glyph_Metrics& g = face_->glyph->metrics;
    m.advance = static_cast<int>(g.horiAdvance);
    m.xMin = static_cast<int>(g.horiBearingX);
    m.xMax = static_cast<int>(g.horiBearingX + g.width);
    m.yMax = static_cast<int>(g.horiBearingY);
    // The vertical bearing is the top of the ink, so the bottom is the bearing less the height:
    // 1400 - 1420 = -20, a glyph dipping slightly below the baseline.
    m.yMin = static_cast<int>(g.horiBearingY - g.height);
  }
  return metrics_.emplace(glyph, m).first->second;
}

int FontFace::Kerning(uint32_t left, uint32_t right) const {
  if (!FT_HAS_KERNING(face_)) return 0;
  FT_Vector k{0, 0};
  // FT_KERNING_UNSCALED keeps the result in font units, which the caller scales by size like the
  // advance.
  if (FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &k) != 0) return 0;
  return static_cast<int>(k.x);
}

// A glyph without ink, such as a space, returns true with `out` left empty; false is kept for
// FreeType failures.
bool FontFace::Rasterise(uint32_t glyph, int pixelSize, GlyphBitmap& out) {
  out = GlyphBitmap();
  pixelSize = std::max(1, pixelSize);
  // The size is a state of the face, so it is set only when it changes, and remembered only once
  // FreeType has accepted it.
  if (pixelSize != pixelSize_) {
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    pixelSize_ = pixelSize;
  }
  if (FT_Load_Glyph(face_, glyph, kLoadFlags) != 0) return false;
  FT_GlyphSlot slot = face_->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return true;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bm = slot->bitmap;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  if (w <= 0 || h <= 0) return true;
  out.width = w + 2 * kBorder;
  out.height = h + 2 * kBorder;
  // Every pixel starts white and only alpha is cleared, so filtering at the glyph's edge blends
  // towards transparent white and does not darken it.
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 255);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 0;
  // For h = 12 the image is 14 rows high, so row 0 lands on y = 12 and row 11 on y = 1, leaving
  // one clear row at each end.
  for (int row = 0; row < h; ++row) {
    // The pitch is the distance in bytes between rows and may differ from the width.
    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
    // FreeType's rows run top to bottom, the texture's bottom to top.
    const int y = out.height - 1 - kBorder - row;
    for (int x = 0; x < w; ++x)
      out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                static_cast<size_t>(x + kBorder)) *
                   4 +
               3] = src[x];
  }
  // The ink box layout uses, in the bitmap's pixels: the bitmap's left column sits at
  // bitmap_left and its top row ends at bitmap_top.
  const FaceGlyphMetrics& m = Metrics(glyph);
  const double scale = static_cast<double>(pixelSize) / unitsPerEm_;
  const double left = slot->bitmap_left - kBorder;
  const double bottom = slot->bitmap_top - h - kBorder;
  out.uvMin[0] = static_cast<float>((m.xMin * scale - left) / out.width);
  out.uvMax[0] = static_cast<float>((m.xMax * scale - left) / out.width);
  out.uvMin[1] = static_cast<float>((m.yMin * scale - bottom) / out.height);
  out.uvMax[1] = static_cast<float>((m.yMax * scale - bottom) / out.height);
  return true;
}

}  // namespace engine
