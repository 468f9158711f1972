/*
 * Checks the default font against real font files: metrics, kerning, the choice of face for each
 * character, what happens when files are missing or damaged, and the glyph bitmap cache. A
 * character is first turned into a GlyphKey naming a face and a glyph index; kerning and bitmaps
 * are then looked up by key. The font library belongs to the world, so the test that wants other
 * files restarts the world and sets them before it asks for the default font.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/text/font.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class FontTest : public testing_support::EngineTest {
 protected:
  FontLibrary& Library() { return world->System<FontLibrary>(); }
  Font& Default() { return *Font::GetDefault(); }
  std::string FaceFile(const GlyphKey& key) { return Default().faces->face(key.face).path(); }
  // A file that exists but is no font.
  std::string NotAFont() {
    std::string path = (dataDir / "broken.ttf").string();
    // The temporary stream closes at the end of the statement, so the file is on disk before its
    // path is returned.
    std::ofstream(path) << "not a font";
    return path;
  }
  // The first `bytes` of a real font file: its header promises tables that are cut off.
  std::string Truncated(const std::string& font, size_t bytes) {
    std::ifstream in(font, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    std::string path = (dataDir / "truncated.ttf").string();
    std::ofstream(path, std::ios::binary) << head;
    return path;
  }
};

TEST_F(FontTest, MetricsComeFromTheFontFile) {
  Font& f = Default();
  ASSERT_TRUE(f.faces) << "the Latin font is installed by scripts/deps.sh";
  EXPECT_EQ(std::filesystem::path(f.faces->latin().path()).filename(), "DejaVuSans.ttf");
  // Proportional advances: a narrow i, a wide W; digits share one width so numbers line up.
  EXPECT_LT(f.Advance(U'i', 20, false) * 2, f.Advance(U'm', 20, false));
  EXPECT_LT(f.Advance(U'm', 20, false), f.Advance(U'W', 20, false));
  for (char32_t digit = U'1'; digit <= U'9'; ++digit)
    EXPECT_EQ(f.Advance(digit, 20, false), f.Advance(U'0', 20, false));
  EXPECT_GT(f.Advance(U'W', 20, true), f.Advance(U'W', 20, false)) << "bold is wider";
  // Unhinted: every metric scales exactly with the size.
  for (char32_t c : {U'i', U'W', U'g', U'中'}) {
    // Exact equality holds because nothing is rounded to whole pixels; doubling a float loses
    // nothing.
    EXPECT_EQ(f.Advance(c, 40, false), 2 * f.Advance(c, 20, false));
    EXPECT_EQ(f.Glyph(c, 40, false).max.y, 2 * f.Glyph(c, 20, false).max.y);
  }
  EXPECT_EQ(f.Ascent(40), 2 * f.Ascent(20));
  EXPECT_GT(f.Ascent(20), f.Descent(20));
  EXPECT_GT(f.Descent(20), 0);
  EXPECT_GE(f.LineHeight(20), f.Ascent(20) + f.Descent(20));

  // Ink boxes around the pen: g hangs below the baseline, x sits on it, T reaches above x,
  // a space has no ink.
  EXPECT_LT(f.Glyph(U'g', 20, false).min.y, -2);
  EXPECT_NEAR(f.Glyph(U'x', 20, false).min.y, 0, 0.01f);
  EXPECT_GT(f.Glyph(U'T', 20, false).max.y, f.Glyph(U'x', 20, false).max.y + 2);
  GlyphInfo space = f.Glyph(U' ', 20, false);
  EXPECT_GT(space.advance, 0);
  EXPECT_EQ(space.max.x - space.min.x, 0);
}

TEST_F(FontTest, KerningPairsComeFromTheFaceAndScaleWithTheSize) {
  Font& f = Default();
  auto kern = [&](char32_t a, char32_t b, float size) {
    // Kerning takes keys, so both characters are resolved to face and index first.
    return f.Kerning(f.Glyph(a, size, false).key, f.Glyph(b, size, false).key, size);
  };
  EXPECT_LT(kern(U'A', U'V', 20), -0.5f) << "A and V tuck in";
  // Kerning is negative here, so the smaller value is the tighter pair.
  EXPECT_LT(kern(U'T', U'o', 20), kern(U'A', U'V', 20)) << "o tucks under T further";
  EXPECT_EQ(kern(U'A', U'V', 40), 2 * kern(U'A', U'V', 20));
  EXPECT_EQ(kern(U'V', U'A', 20), kern(U'A', U'V', 20)) << "the table holds both orders";
  EXPECT_EQ(kern(U'n', U'n', 20), 0);
  EXPECT_EQ(kern(U'A', U'中', 20), 0) << "no kerning between faces";
  EXPECT_EQ(f.Kerning(GlyphKey(), f.Glyph(U'V', 20, false).key, 20), 0);
}

TEST_F(FontTest, EachCharacterComesFromTheFirstFaceThatHasIt) {
  Font& f = Default();
  ASSERT_TRUE(f.faces);
  // Face 0 is the Latin one, as the missing-glyph check below relies on.
  ASSERT_EQ(f.faces->faceCount(), 3) << "Latin, bold and CJK faces";
  struct Case {
    char32_t c;
    bool bold;
    std::string file;
  };
  // Bold picks the bold Latin file for A, but 中 has no bold face and falls back to the regular CJK
  // file.
  for (const Case& c :
       {Case{U'A', false, "DejaVuSans.ttf"}, Case{U'é', false, "DejaVuSans.ttf"},
        Case{U'A', true, "DejaVuSans-Bold.ttf"}, Case{U'中', false, "wqy-microhei.ttc"},
        Case{U'あ', false, "wqy-microhei.ttc"}, Case{U'中', true, "wqy-microhei.ttc"}}) {
    GlyphKey key = f.Glyph(c.c, 20, c.bold).key;
    ASSERT_TRUE(key.valid());
    // Index 0 is the missing-glyph box, so a face that lacks the character would show up here.
    EXPECT_NE(key.index, 0u) << static_cast<unsigned>(c.c);
    EXPECT_EQ(std::filesystem::path(FaceFile(key)).filename(), c.file)
        << static_cast<unsigned>(c.c) << (c.bold ? " bold" : "");
  }
  // CJK glyphs are full width: one em.
  EXPECT_EQ(f.Advance(U'中', 20, false), 20);
  EXPECT_EQ(f.Advance(U'あ', 32, false), 32);
  // A character no face has: the Latin face's missing-glyph box, with its width.
  GlyphKey none = f.Glyph(U'\U0010FFFD', 20, false).key;
  EXPECT_EQ(none.face, 0);
  EXPECT_EQ(none.index, 0u);
  EXPECT_GT(f.Advance(U'\U0010FFFD', 20, false), 0);
}

TEST_F(FontTest, MissingFontFilesFallBackToTheBuiltInMetrics) {
  const std::string broken = NotAFont();
  const std::string cut = Truncated(FontFiles::Debian().latin[0], 4096);
  struct Case {
    std::string name;
    FontFiles files;
    int faces;  // 0: no faces, the built-in metrics
    // Parts of the expected messages; their number must also match the error count, so an extra
    // error fails the case.
    std::vector<std::string> errors;
  };
  const FontFiles debian = FontFiles::Debian();
  // The file lists are Latin, bold and CJK. An empty list asks for no face and logs nothing, and
  // without a Latin face the missing CJK file in the first case adds no error of its own. The
  // broken first candidate ends with 2 faces, the second Latin path and CJK. The case without CJK
  // must stay last, because the check after the loop uses the world it leaves.
  for (const Case& c : {Case{"nothing found",
                             {{"/nonexistent/Latin.ttf"}, {}, {"/nonexistent/Cjk.ttc"}},
                             0,
                             {"no Latin font found (looked for /nonexistent/Latin.ttf)"}},
                        Case{"a file that is no font",
                             {{broken}, {}, {}},
                             0,
                             {"cannot read '" + broken + "' as a font", "no Latin font found"}},
                        Case{"a broken first candidate",
                             {{broken, debian.latin[0]}, {}, debian.cjk},
                             2,
                             {"cannot read '" + broken + "' as a font"}},
                        Case{"a truncated font file",
                             {{cut}, {}, {}},
                             0,
                             {"cannot read '" + cut + "' as a font", "no Latin font found"}},
                        Case{"no CJK font",
                             {debian.latin, debian.latinBold, {"/nonexistent/Cjk.ttc"}},
                             2,
                             {"no CJK font found"}}}) {
    // A new world has a new library with no font loaded yet, so the files set below take effect
    // when Default() asks for the font.
    RestartWorld();
    log->Clear();
    Library().set_fontFiles(c.files);
    Font& f = Default();
    EXPECT_EQ(f.faces ? f.faces->faceCount() : 0, c.faces) << c.name;
    EXPECT_EQ(log->Count(LogType::Error), static_cast<int>(c.errors.size())) << c.name;
    for (const std::string& e : c.errors)
      EXPECT_TRUE(log->Contains(LogType::Error, e)) << c.name << ": " << e;
    if (c.faces == 0) {
      // The built-in metrics: half an em per glyph, boxes from descent to ascent.
      EXPECT_EQ(f.Advance(U'W', 20, false), 10) << c.name;
      EXPECT_EQ(f.Advance(U'中', 20, false), 10) << c.name;
      // 1.2 times the size of 20.
      EXPECT_EQ(f.LineHeight(20), 24) << c.name;
      EXPECT_FALSE(f.Glyph(U'W', 20, false).key.valid()) << c.name;
    }
  }
  // Without a CJK face, CJK text shows the Latin face's missing-glyph box.
  EXPECT_EQ(Default().Glyph(U'中', 20, false).key.index, 0u);
}

TEST_F(FontTest, AGlyphIsRasterisedOncePerPixelSize) {
  FontFaces& faces = *Default().faces;
  GlyphKey key = Default().Glyph(U'W', 20, false).key;
  // The size is part of the cache key and is set here by hand: the same key at 20 returns the same
  // pointer, at 40 a second bitmap.
  key.pixelSize = 20;
  const GlyphBitmap* w20 = faces.Bitmap(key);
  ASSERT_NE(w20, nullptr);
  EXPECT_EQ(faces.Bitmap(key), w20);
  EXPECT_EQ(faces.rasterisedCount(), 1);
  key.pixelSize = 40;
  const GlyphBitmap* w40 = faces.Bitmap(key);
  ASSERT_NE(w40, nullptr);
  EXPECT_EQ(faces.rasterisedCount(), 2);
  // w20 is read after w40 was added, so cached bitmaps must stay where they are.
  EXPECT_GT(w40->width, w20->width * 3 / 2);
  // The ink box's part of the bitmap: inside it, with the border around.
  for (const GlyphBitmap* b : {w20, w40}) {
    EXPECT_GT(b->uvMin[0], 0);
    EXPECT_LT(b->uvMax[0], 1);
    EXPECT_GT(b->uvMin[1], 0);
    EXPECT_LT(b->uvMax[1], 1);
    int ink = 0;
    // Starting at 3 in steps of 4 reads the alpha byte of each RGBA pixel and counts those more
    // than half opaque.
    for (size_t i = 3; i < b->rgba.size(); i += 4) ink += b->rgba[i] > 128;
    EXPECT_GT(ink, b->width * b->height / 8);
  }
  GlyphKey space = Default().Glyph(U' ', 20, false).key;
  space.pixelSize = 20;
  EXPECT_EQ(faces.Bitmap(space), nullptr) << "no ink, no bitmap";
}

}  // namespace
}  // namespace engine
