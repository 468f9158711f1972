/*
 * Renders labels on a small overlay canvas and judges them by reading pixels back from the
 * finished frame. The camera clears to black, so any colour counts as ink, which the helpers turn
 * into bounds, a cut-out picture, a slant or a count outside a box. A test sets up a label, calls
 * FrameAndRender, then measures the returned target; a later change to the label shows in the next
 * such call. The conversions from canvas units to pixels have the origin (80, 40) written in, so
 * they hold for this screen size alone.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/texture2d.h"
#include "engine/render/raster_test_util.h"
#include "engine/render/world_render_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/text/rich_text_label.h"
#include "engine/ui/text/text.h"

namespace rendertest {
namespace {

// Pixel bounds, half open.
struct Box {
  // The starting values are inside out, so the first Add replaces all four: adding (5, 7) to a
  // fresh box gives x 5 to 6 and y 7 to 8, one pixel.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
  void Add(int x, int y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x + 1);
    y1 = std::max(y1, y + 1);
  }
  // Testing x alone is enough, because Add widens both axes together.
  bool empty() const { return x1 <= x0; }
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

bool Ink(Color32 p) { return (p.r | p.g | p.b) != 0; }

// A frame's ink cut to its bounds: a glyph's picture wherever it stands.
struct Cutout {
  Box box;
  std::vector<Color32> pixels;
  // Sizes are compared first because a 2 x 3 and a 3 x 2 cut-out can hold the same six pixels in a
  // row. Two empty cut-outs are equal, so callers have to rule that out.
  bool SameAs(const Cutout& o) const {
    return box.x1 - box.x0 == o.box.x1 - o.box.x0 && box.y1 - box.y0 == o.box.y1 - o.box.y0 &&
           std::equal(pixels.begin(), pixels.end(), o.pixels.begin(), o.pixels.end());
  }
};

// A 160 x 80 screen with a canvas of the same size: a canvas unit is a pixel and the canvas
// origin sits at pixel (80, 40).
class TextDrawTest : public WorldRenderTest {
 protected:
  void SetUp() override {
    WorldRenderTest::SetUp();
    Screen::SetResolution(160, 80);
    MakeCamera("Main", Color::black());
    canvas = MakeOverlay("Canvas", {160, 80});
  }

  Text* MakeLabel(Component* parent, Vector2 pos, Vector2 size, const std::string& text,
                  Color color, int fontSize = 24) {
    auto* label = MakeRect("Label", parent, pos, size)->gameObject()->AddComponent<Text>();
    label->set_fontSize(fontSize);
    label->set_text(text);
    label->set_color(color);
    return label;
  }

  // The pixels of a rect of canvas units centred at `pos`.
  static Box Pixels(Vector2 pos, Vector2 size) {
    // A rect at (0, 0) of 140 x 60 becomes x 10 to 150 and y 10 to 70. The casts drop fractions,
    // so the bounds are exact when the edges fall on whole pixels.
    Box b;
    b.x0 = static_cast<int>(80 + pos.x - size.x / 2);
    b.x1 = static_cast<int>(80 + pos.x + size.x / 2);
    b.y0 = static_cast<int>(40 + pos.y - size.y / 2);
    b.y1 = static_cast<int>(40 + pos.y + size.y / 2);
    return b;
  }

  static Box InkBounds(const RasterTarget& t) {
    Box b;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x)
        if (Ink(t.GetPixel(x, y))) b.Add(x, y);
    return b;
  }

  // Background pixels between the strokes are stored too, so SameAs compares gaps as well as ink.
  // Without ink the box stays inside out and the loops run zero times.
  static Cutout Cut(const RasterTarget& t) {
    Cutout c;
    c.box = InkBounds(t);
    for (int y = c.box.y0; y < c.box.y1; ++y)
      for (int x = c.box.x0; x < c.box.x1; ++x) c.pixels.push_back(t.GetPixel(x, y));
    return c;
  }

  // How far the ink's middle moves right per pixel up, from its lower third to its upper third.
  static double Lean(const RasterTarget& t) {
    const Box ink = InkBounds(t);
    // The middles of the two bands lie the ink's height less one third apart: 45 rows of ink give
    // bands of 15 rows, 30 rows apart, so a shift of 6 pixels is a lean of 0.2.
    const int third = (ink.y1 - ink.y0) / 3;
    // Averages the x of the inked pixels in rows y0 up to but not including y1; a band without ink
    // gives 0 instead of dividing by zero.
    auto middle = [&](int y0, int y1) {
      double sum = 0;
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = ink.x0; x < ink.x1; ++x)
          if (Ink(t.GetPixel(x, y))) sum += x, ++n;
      return n ? sum / n : 0.0;
    };
    return (middle(ink.y1 - third, ink.y1) - middle(ink.y0, ink.y0 + third)) /
           (ink.y1 - ink.y0 - third);
  }

  // The union of the label's glyph quads, in pixels, grown by a pixel for filtering.
  static Box QuadBounds(const Text& label, Vector2 pos) {
    // Vertex positions are relative to the label's centre, so pos has to be the label's place on
    // the canvas. Add counts the pixel at a vertex as well, so a quad from x 20 to 30 becomes 20
    // to 31, then 19 to 32 once grown.
    Box b;
    for (const UIVertex& v : label.mesh().vertices) {
      b.Add(static_cast<int>(80 + pos.x + v.position.x),
            static_cast<int>(40 + pos.y + v.position.y));
    }
    return Box{b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1};
  }

  // A frame without ink gives 0 as well, so callers check separately that something was drawn.
  static int Outside(const RasterTarget& t, const Box& box) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) n += Ink(t.GetPixel(x, y)) && !box.Contains(x, y);
    return n;
  }

  Canvas* canvas = nullptr;
};

TEST_F(TextDrawTest, GlyphsAreDrawnInTheLabelsColourWhereLayoutPlacesThem) {
  struct Case {
    TextAnchor anchor;
    const char* name;
  };
  const Vector2 pos(0, 0), size(140, 60);
  const Box rect = Pixels(pos, size);
  Text* label = MakeLabel(canvas, pos, size, "Hg 中", Color(1, 0.5f, 0, 1));
  for (const Case& c :
       {Case{TextAnchor::UpperLeft, "upper left"}, Case{TextAnchor::MiddleCenter, "middle centre"},
        Case{TextAnchor::LowerRight, "lower right"}}) {
    label->set_alignment(c.anchor);
    RasterTarget t = FrameAndRender();
    const Box ink = InkBounds(t);
    // With no ink, Outside would still give 0 and the bounds below would mean nothing, so the test
    // stops here.
    ASSERT_FALSE(ink.empty()) << c.name;
    EXPECT_EQ(Outside(t, rect), 0) << c.name << "\n" << rastertest::Picture(t, Ink);
    // The ink fills the glyph quads layout made, no more and hardly less.
    const Box quads = QuadBounds(*label, pos);
    EXPECT_EQ(Outside(t, quads), 0) << c.name;
    // Around a quad on whole pixels the grown bounds lie 1 pixel out on the left and bottom and 2
    // on the right and top. A limit of 2 therefore allows one blank column or row on the first two
    // sides and none on the others.
    EXPECT_LE(ink.x0 - quads.x0, 2) << c.name;
    EXPECT_LE(quads.x1 - ink.x1, 2) << c.name;
    EXPECT_LE(ink.y0 - quads.y0, 2) << c.name;
    EXPECT_LE(quads.y1 - ink.y1, 2) << c.name;
    // In the label's colour, scaled by coverage; (nearly) solid inside the strokes.
    int solid = 0, offHue = 0, partial = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        Color32 p = t.GetPixel(x, y);
        if (!Ink(p)) continue;
        solid += p.r >= 192;
        partial += p.r > 0 && p.r < 255;
        // Over black, coverage scales red and green alike: full coverage gives 255 and 128, and 2
        // * 128 - 255 = 1 is within the 2 allowed for rounding.
        offHue += p.b != 0 || std::abs(2 * p.g - p.r) > 2;
      }
    EXPECT_GT(solid, 40) << c.name << "\n" << rastertest::Picture(t, Ink);
    EXPECT_GT(partial, 20) << c.name << ": antialiased edges";
    EXPECT_EQ(offHue, 0) << c.name;
  }
}

TEST_F(TextDrawTest, AlignmentMovesTheInkToTheRectsSides) {
  const Vector2 pos(0, 0), size(140, 60);
  const Box rect = Pixels(pos, size);
  Text* label = MakeLabel(canvas, pos, size, "Wide", Color::white());
  label->set_alignment(TextAnchor::UpperLeft);
  Box left = InkBounds(FrameAndRender());
  label->set_alignment(TextAnchor::LowerRight);
  Box right = InkBounds(FrameAndRender());
  label->set_alignment(TextAnchor::MiddleCenter);
  Box centre = InkBounds(FrameAndRender());
  // Sideways the ink may stop 2 pixels short of the rect. Up and down the limits are wider,
  // because a line is placed by its ascent and descent, which these letters do not fill.
  EXPECT_LE(left.x0 - rect.x0, 2);
  EXPECT_LE(rect.y1 - left.y1, 6) << "cap height below the ascent";
  EXPECT_LE(rect.x1 - right.x1, 2);
  EXPECT_LE(right.y0 - rect.y0, 7) << "the descent below the baseline";
  EXPECT_NEAR(left.x1 - left.x0, right.x1 - right.x0, 1) << "the same glyphs, moved";
  EXPECT_LE(std::abs((centre.x0 - rect.x0) - (rect.x1 - centre.x1)), 2);
}

TEST_F(TextDrawTest, AMaskClipsAndAlphaFadesTheGlyphs) {
  // The mask covers the left half of the label.
  RectTransform* mask = MakeRect("Mask", canvas, {-35, 0}, {70, 60});
  mask->gameObject()->AddComponent<RectMask2D>();
  // The position is relative to the mask, so (35, 0) puts the label back at the canvas centre,
  // over x 10 to 150, while the mask ends at x 80. The row of W has to be long enough to cross
  // that edge.
  Text* label = MakeLabel(mask, {35, 0}, {140, 60}, "WWWWWWWW", Color::white());
  label->set_alignment(TextAnchor::MiddleLeft);
  RasterTarget t = FrameAndRender();
  EXPECT_EQ(Outside(t, Pixels({-35, 0}, {70, 60})), 0) << rastertest::Picture(t, Ink);
  EXPECT_GT(InkBounds(t).x1, 80 - 3) << "drawn up to the mask's edge";

  struct Case {
    float colorAlpha, groupAlpha;
    int brightest;
  };
  // The group sits on the label's parent, so its alpha reaches the label by inheritance and
  // multiplies the colour's own.
  auto* group = mask->gameObject()->AddComponent<CanvasGroup>();
  for (const Case& c : {Case{1, 1, 255}, Case{0.5f, 1, 128}, Case{1, 0.25f, 64}}) {
    label->set_color(Color(1, 1, 1, c.colorAlpha));
    group->set_alpha(c.groupAlpha);
    RasterTarget faded = FrameAndRender();
    // Over black a fully covered white pixel shows alpha x 255, so the brightest one measures the
    // alpha: 0.5 gives 127.5 and 0.25 gives 63.75, hence 128 and 64.
    int brightest = 0;
    for (int y = 0; y < faded.height(); ++y)
      for (int x = 0; x < faded.width(); ++x)
        brightest = std::max<int>(brightest, faded.GetPixel(x, y).r);
    EXPECT_NEAR(brightest, c.brightest, 1) << c.colorAlpha << " x " << c.groupAlpha;
  }
}

TEST_F(TextDrawTest, AGlyphAtAFractionOfAPixelIsTheSamePictureMovedByWholePixels) {
  // Layout leaves pens at fractions of a pixel; the glyph's bitmap is still drawn texel on
  // pixel, so it keeps its sharp edges instead of smearing across neighbours.
  Text* label = MakeLabel(canvas, {0, 0}, {60, 40}, "", Color::white(), 18);
  auto* rect = dynamic_cast<RectTransform*>(label->transform());
  for (const char* glyph : {"A", "g", "8"}) {
    label->set_text(glyph);
    // The previous glyph's last offset is still set here, so the reference picture needs the label
    // back at the origin.
    rect->set_anchoredPosition({0, 0});
    const Cutout whole = Cut(FrameAndRender());
    ASSERT_FALSE(whole.box.empty()) << glyph;
    for (Vector2 offset : {Vector2(0.25f, 0), Vector2(0.5f, 0), Vector2(0, 0.5f),
                           Vector2(0.7f, 0.35f), Vector2(10.4f, -3.6f)}) {
      rect->set_anchoredPosition(offset);
      RasterTarget t = FrameAndRender();
      // SameAs ignores where the box stands, so this checks the glyph's pixels and not which whole
      // pixel it moved to.
      EXPECT_TRUE(Cut(t).SameAs(whole)) << glyph << " at " << offset.x << ", " << offset.y << "\n"
                                        << rastertest::Picture(t, Ink);
    }
  }
}

TEST_F(TextDrawTest, ASecondIdenticalFrameRasterisesNothing) {
  Text* label = MakeLabel(canvas, {0, 0}, {140, 60}, "Score 120 中文", Color::white());
  FrameAndRender();
  FontFaces& faces = *Font::GetDefault()->faces;
  // The count keeps growing from frame to frame, so the checks below compare it with the value
  // read here.
  const int drawn = faces.rasterisedCount();
  EXPECT_GE(drawn, 9) << "one bitmap per distinct glyph";
  FrameAndRender();
  EXPECT_EQ(faces.rasterisedCount(), drawn);
  label->set_text("Score 210 文中");
  FrameAndRender();
  EXPECT_EQ(faces.rasterisedCount(), drawn) << "the same glyphs in another order";
  // The 9 stands there three times but needs one bitmap; the letters come from those already
  // drawn.
  label->set_text("Score 999");
  FrameAndRender();
  EXPECT_EQ(faces.rasterisedCount(), drawn + 1) << "only the new digit";
  label->set_fontSize(30);
  FrameAndRender();
  EXPECT_GT(faces.rasterisedCount(), drawn + 1) << "another size, other bitmaps";
}

TEST_F(TextDrawTest, RichLabelsDrawGlyphsAndInlineSprites) {
  auto* tex = world->CreateObject<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color::blue());
  auto* sprite = world->CreateObject<Sprite>();
  sprite->texture = tex;
  sprite->rect = Rect(0, 0, 4, 4);
  auto* asset = world->CreateObject<SpriteAsset>();
  asset->sprites.emplace_back(sprite);
  auto* label =
      MakeRect("Rich", canvas, {0, 0}, {140, 60})->gameObject()->AddComponent<RichTextLabel>();
  label->set_fontSize(24);
  label->set_spriteAsset(asset);
  label->set_color(Color::red());
  label->set_text("H<sprite=0>H");
  RasterTarget t = FrameAndRender();
  const RichTextInfo& info = label->textInfo();
  // The sprite tag counts as one character between the two H. Stopping here on another count keeps
  // the index 1 below valid.
  ASSERT_EQ(info.characterCount, 3);
  auto px = [](float v, float origin) { return static_cast<int>(origin + v); };
  const RichCharacterInfo& s = info.characterInfo[1];
  Box spriteBox{px(s.bottomLeft.x, 80), px(s.bottomLeft.y, 40), px(s.topRight.x, 80),
                px(s.topRight.y, 40)};
  int blue = 0, redInSprite = 0, red = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      Color32 p = t.GetPixel(x, y);
      // Full blue also shows that the label's red does not tint the sprite: multiplied by it, blue
      // would turn black.
      blue += p.b == 255 && spriteBox.Contains(x, y);
      red += p.r > 0;
      // The outermost columns are left out because the soft edge of a neighbouring H may share
      // them.
      redInSprite +=
          p.r > 0 && spriteBox.Contains(x, y) && x > spriteBox.x0 && x < spriteBox.x1 - 1;
    }
  // The bound is the box with a pixel taken off all round: a 20 x 20 box asks for more than 18 x
  // 18 = 324 blue pixels, which leaves room for the fractions dropped by px.
  EXPECT_GT(blue, (spriteBox.x1 - spriteBox.x0 - 2) * (spriteBox.y1 - spriteBox.y0 - 2));
  EXPECT_GT(red, 40) << "both H drawn";
  EXPECT_EQ(redInSprite, 0) << rastertest::Picture(t, [](Color32 p) { return p.r > 0; });
}

TEST_F(TextDrawTest, ItalicRunsOfEitherLabelLeanByAFifthOfTheirHeight) {
  // The fonts have no italic face: italics are the upright glyphs sheared about the baseline.
  struct Case {
    const char* text;
    bool rich;
    double lean;
  };
  for (const Case& c :
       {Case{"l", true, 0}, Case{"<i>l</i>", true, 0.2}, Case{"<b><i>l</i></b>", true, 0.2},
        Case{"l", false, 0}, Case{"<i>l</i>", false, 0.2}}) {
    SCOPED_TRACE(c.text + std::string(c.rich ? " (rich label)" : " (text)"));
    GameObject* go = nullptr;
    if (c.rich) {
      auto* label =
          MakeRect("Rich", canvas, {0, 0}, {60, 70})->gameObject()->AddComponent<RichTextLabel>();
      label->set_fontSize(60);
      label->set_text(c.text);
      go = label->gameObject();
    } else {
      go = MakeLabel(canvas, {0, 0}, {60, 70}, c.text, Color::white(), 60)->gameObject();
    }
    RasterTarget t = FrameAndRender();
    EXPECT_NEAR(Lean(t), c.lean, 0.04) << rastertest::Picture(t, Ink);
    // InkBounds spans the whole frame, so a label left alive would mix its ink into the next
    // case's lean.
    Object::DestroyImmediate(go);
  }
}

TEST_F(TextDrawTest, AnItalicFaceIsNotShearedAgain) {
  const char* oblique = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
  if (access(oblique, R_OK) != 0)
    GTEST_SKIP() << oblique << " is not installed (fonts-dejavu-extra)";
  // One slanted face serves plain and italic text alike, so both have to come out with the same
  // slant.
  world->System<FontLibrary>().set_fontFiles({{oblique}, {}, {}});
  auto* label =
      MakeRect("Rich", canvas, {0, 0}, {60, 70})->gameObject()->AddComponent<RichTextLabel>();
  label->set_fontSize(60);
  label->set_text("l");
  const double upright = Lean(FrameAndRender());
  EXPECT_GT(upright, 0.1) << "the face's own slant";
  label->set_text("<i>l</i>");
  // A shear on top would add about 0.2, ten times this tolerance.
  EXPECT_NEAR(Lean(FrameAndRender()), upright, 0.02);
}

TEST_F(TextDrawTest, WithoutFontFilesLabelsShowGlyphBoxesInTheirRect) {
  world->System<FontLibrary>().set_fontFiles({{"/nonexistent/Latin.ttf"}, {}, {}});
  const Vector2 pos(0, 0), size(140, 60);
  MakeLabel(canvas, pos, size, "Hi there", Color::green());
  RasterTarget t = FrameAndRender();
  EXPECT_TRUE(log->Contains(LogType::Error, "no Latin font found"));
  // This width also gives the next check its meaning, since a blank frame has no ink outside the
  // rect.
  EXPECT_GT(InkBounds(t).x1 - InkBounds(t).x0, 40);
  EXPECT_EQ(Outside(t, Pixels(pos, size)), 0) << rastertest::Picture(t, Ink);
}

}  // namespace
}  // namespace rendertest
