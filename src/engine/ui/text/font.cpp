/*
 * Gives text layout its font numbers and converts between UTF-8 and code points. A Font answers
 * from its FontFaces when it has them, scaling font units by size over units per em, and otherwise
 * from its own fractions of the size. FontLibrary creates one default Font per world on first
 * request and can swap the faces under it later. Glyph supplies the GlyphKey that Kerning and
 * ItalicSlant take afterwards.
 */
#include "engine/ui/text/font.h"

#include "engine/core/fields.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Font);

// The faces are not visited, only the fallback metrics; the faces come from FontLibrary or whoever
// assigns them.
void Font::Fields(FieldVisitor& v) {
  Object::Fields(v);
  v("ascent", ascent);
  v("descent", descent);
  v("lineHeight", lineHeight);
  v("defaultAdvance", defaultAdvance);
  v("boldExtraAdvance", boldExtraAdvance);
  v("advances", advances);
}

namespace {
// Font units to layout units at `size`.
float Scaled(int units, float size, const FontFace& face) {
  // With 2048 units per em, 1024 units at size 36 give 1024 * 36 / 2048 = 18.
  return static_cast<float>(units) * size / static_cast<float>(face.unitsPerEm());
}
}  // namespace

// The vertical metrics come from the Latin face whichever face supplies the glyphs, so a line
// keeps its height when it mixes scripts.
float Font::Ascent(float size) const {
  return faces ? Scaled(faces->latin().ascender(), size, faces->latin()) : ascent * size;
}
float Font::Descent(float size) const {
  return faces ? Scaled(faces->latin().descender(), size, faces->latin()) : descent * size;
}
float Font::LineHeight(float size) const {
  return faces ? Scaled(faces->latin().lineHeight(), size, faces->latin()) : lineHeight * size;
}

// With faces, the metrics must be scaled by the face that Find chose, since each face has its own
// units per em. A character no face has still gets a key, for glyph 0 of the Latin face.
GlyphInfo Font::Glyph(char32_t c, float size, bool bold) const {
  GlyphInfo g;
  if (faces) {
    g.key = faces->Find(c, bold);
    FontFace& face = faces->face(g.key.face);
    const FaceGlyphMetrics& m = face.Metrics(g.key.index);
    g.advance = Scaled(m.advance, size, face);
    g.min = Vector2(Scaled(m.xMin, size, face), Scaled(m.yMin, size, face));
    g.max = Vector2(Scaled(m.xMax, size, face), Scaled(m.yMax, size, face));
    return g;
  }
  float a = defaultAdvance;
  if (!advances.empty()) {
    auto it = advances.find(EncodeUtf8(std::u32string_view(&c, 1)));
    if (it != advances.end()) a = it->second;
  }
  // The bold extra is a fraction of the size too, so it is added before scaling: (0.5 + 0.05) * 20
  // = 11.
  if (bold) a += boldExtraAdvance;
  g.advance = a * size;
  g.min = Vector2(0, -descent * size);
  g.max = Vector2(g.advance, ascent * size);
  return g;
}

float Font::Kerning(const GlyphKey& left, const GlyphKey& right, float size) const {
  // Comparing the two faces also covers an invalid right key, because the left one is known to be
  // valid. Glyph indices mean something only within their own face.
  if (!faces || !left.valid() || left.face != right.face || left.face >= faces->faceCount())
    return 0;
  const FontFace& face = faces->face(left.face);
  const int k = face.Kerning(left.index, right.index);
  return k ? Scaled(k, size, face) : 0.0f;
}

// With the shear of 0.2, a point 10 units above the baseline moves 2 units right.
float Font::ItalicSlant(const GlyphKey& key) const {
  constexpr float kShear = 0.2f;
  if (faces && key.valid() && key.face < faces->faceCount() && faces->face(key.face).italic())
    return 0.0f;
  return kShear;
}

Font* Font::GetDefault() { return World::Current().System<FontLibrary>().defaultFont(); }

// A failed Open leaves faces null, and later calls return the same font without trying the files
// again; set_fontFiles does try again.
Font* FontLibrary::defaultFont() {
  if (Font* f = default_.get()) return f;
  Font* f = World::Current().CreateObject<Font>();
  f->faces = FontFaces::Open(files_);
  f->set_name(f->faces ? "Built-in Sans" : "Built-in Mono");
  default_ = f;
  return f;
}

// The existing Font object is kept and only its faces change, so pointers to it stay good. Before
// the first defaultFont call the list is just stored.
void FontLibrary::set_fontFiles(FontFiles files) {
  files_ = std::move(files);
  if (Font* f = default_.get()) f->faces = FontFaces::Open(files_);
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra;
    char32_t cp;
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The last byte of the sequence must lie inside the text: a three-byte lead needs i + 2 < n.
    bool ok = i + extra < n;
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 2 * 64 + 2 = 130, then
    // 130 * 64 + 44 = 8364, which is U+20AC.
    for (size_t k = 1; ok && k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is skipped, so a valid character right after a broken sequence
      // survives: E2 41 gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The reverse of the decoding steps: U+20AC is below 0x10000, so it is written as E2, 82, AC.
std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace engine
