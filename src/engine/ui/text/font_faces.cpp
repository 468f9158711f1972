/*
 * Collects the faces a font draws from and picks one for each character. Open tries the candidate
 * files per role and stores the faces in fallback order, Latin first. Find maps a character to a
 * face and glyph index but leaves the pixel size at 0; the caller must fill it in before Bitmap
 * returns anything. Bitmap renders on first use and keeps the result for as long as the FontFaces
 * lives.
 */
#include "engine/ui/text/font_faces.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string Joined(const std::vector<std::string>& paths) {
  std::string out;
  for (const std::string& p : paths) out += (out.empty() ? "" : ", ") + p;
  return out;
}

// Paths that are not regular files are passed over silently; a file that exists but fails to open
// is logged by FontFace::Open, and the next candidate is tried.
std::unique_ptr<FontFace> OpenFirst(const FreeTypeLibrary& library,
                                    const std::vector<std::string>& candidates) {
  for (const std::string& path : candidates) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false and does not throw.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    if (auto face = FontFace::Open(library, path)) return face;
  }
  return nullptr;
}

}  // namespace

FontFiles FontFiles::Debian() {
  FontFiles f;
  f.latin = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  f.latinBold = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  f.cjk = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
           "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
           "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
           "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
  return f;
}

std::shared_ptr<FontFaces> FontFaces::Open(const FontFiles& files) {
  auto out = std::make_shared<FontFaces>();
  if (!out->library_.get()) return nullptr;
  std::unique_ptr<FontFace> latin = OpenFirst(out->library_, files.latin);
  // The Latin face is required because latin() returns the front of the list and Find falls back
  // to face 0.
  if (!latin) {
    Log::Error("Fonts: no Latin font found (looked for " + Joined(files.latin) +
               "); text is laid out with the built-in metrics and drawn as boxes");
    return nullptr;
  }
  out->faces_.push_back(std::move(latin));
  if (auto bold = OpenFirst(out->library_, files.latinBold)) {
    // The index is taken before the push, so it is the slot the bold face is about to fill: 1,
    // after the Latin face.
    out->bold_ = out->faceCount();
    out->faces_.push_back(std::move(bold));
  }
  if (auto cjk = OpenFirst(out->library_, files.cjk)) {
    out->faces_.push_back(std::move(cjk));
  } else {
    Log::Error("Fonts: no CJK font found (looked for " + Joined(files.cjk) +
               "); CJK characters are drawn as missing-glyph boxes");
  }
  return out;
}

GlyphKey FontFaces::Find(char32_t c, bool bold) const {
  GlyphKey key;
  key.face = 0;
  if (bold && bold_ >= 0) {
    if (uint32_t g = faces_[static_cast<size_t>(bold_)]->GlyphIndex(c)) {
      key.face = static_cast<int16_t>(bold_);
      key.index = g;
      return key;
    }
  }
  for (int i = 0; i < faceCount(); ++i) {
    // Bold text has already tried this face above, and regular text must not pick up bold glyphs
    // from it.
    if (i == bold_) continue;
    if (uint32_t g = faces_[static_cast<size_t>(i)]->GlyphIndex(c)) {
      key.face = static_cast<int16_t>(i);
      key.index = g;
      return key;
    }
  }
  return key;  // glyph 0 of the Latin face: its missing-glyph box
}

const GlyphBitmap* FontFaces::Bitmap(GlyphKey key) {
  if (key.face < 0 || key.face >= faceCount() || key.pixelSize == 0) return nullptr;
  // Packs the key into 64 bits: 16 for the face, 16 for the pixel size, 32 for the index. Face 1,
  // size 32, glyph 5 gives 0x0001002000000005, so different keys cannot collide.
  const uint64_t id = (static_cast<uint64_t>(static_cast<uint16_t>(key.face)) << 48) |
                      (static_cast<uint64_t>(key.pixelSize) << 32) | key.index;
  auto it = bitmaps_.find(id);
  if (it == bitmaps_.end()) {
    GlyphBitmap bitmap;
    FontFace& f = face(key.face);
    // An index beyond the face's glyphs or a failed render is stored as an empty bitmap, so it is
    // not attempted again at each draw.
    if (key.index >= static_cast<uint32_t>(f.glyphCount()) ||
        !f.Rasterise(key.index, key.pixelSize, bitmap))
      bitmap = GlyphBitmap();
    it = bitmaps_.emplace(id, std::move(bitmap)).first;
  }
  // Map elements do not move when others are added, so the pointer holds across later calls.
  return it->second.empty() ? nullptr : &it->second;
}

}  // namespace engine
