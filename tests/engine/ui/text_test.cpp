/*
 * Checks text layout: line breaks, glyph positions, alignment, fitting, kerning, rich tags and
 * inline sprites. Expected sizes are computed from the default font and not written down as
 * numbers. The first tests fill a TextGenerator directly from settings and read its lines,
 * characters and vertices. The label tests go through Text and RichTextLabel on a canvas, where
 * the canvases must be refreshed before the generated mesh is read.
 */
#include <algorithm>

#include "engine/ui/text/rich_text_label.h"
#include "engine/ui/text/text.h"
#include "engine/ui/text/text_generator.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

// The default font (the Latin font file, proportional) at size 20; sizes the cases expect are
// measured with the same font, so they hold for any metrics it has.
class UITextLayoutTest : public UITest {
 protected:
  // Dereferences the default font unchecked, so the font must be loaded before a test measures
  // anything.
  const Font& F() { return *Font::GetDefault(); }
  float Width(const std::string& text, float size = 20) { return TextWidth(text, size); }
  float LineHeight(float size = 20) { return F().LineHeight(size); }
  TextGenerationSettings Settings(Vector2 extents, HorizontalWrapMode h = HorizontalWrapMode::Wrap,
                                  VerticalWrapMode v = VerticalWrapMode::Overflow) {
    TextGenerationSettings s;
    s.fontSize = 20;
    s.generationExtents = extents;
    s.pivot = Vector2(0, 1);  // the rect spans x 0..w, y -h..0
    s.horizontalOverflow = h;
    s.verticalOverflow = v;
    return s;
  }
  // Cuts the text at each line's start index. Indices count code points, so the text is decoded
  // first, and the last line runs to the end. Starts 0 and 6 in "hello world" give "hello " and
  // "world". Use it on text without tags, so that string and character indices agree.
  std::vector<std::string> Lines(const std::string& text, const TextGenerator& g) {
    std::u32string chars = DecodeUtf8(text);
    std::vector<std::string> out;
    for (size_t i = 0; i < g.lines().size(); ++i) {
      size_t start = static_cast<size_t>(g.lines()[i].startCharIdx);
      // A last line that starts at the end of the text, as in "\n\n", yields an empty string,
      // since substr accepts a start equal to the length.
      size_t end = i + 1 < g.lines().size() ? static_cast<size_t>(g.lines()[i + 1].startCharIdx) : chars.size();
      out.push_back(EncodeUtf8(chars.substr(start, end - start)));
    }
    return out;
  }
  // Shared by the cases of a test; each Populate replaces the previous result.
  TextGenerator gen;
};

TEST_F(UITextLayoutTest, BreaksLinesAtSpacesAndInsideLongWords) {
  // A font without faces would make every measured width meaningless, so the test stops here.
  ASSERT_TRUE(F().faces);
  ASSERT_LT(Width("iiii"), Width("WWWW")) << "a proportional font";
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const float helloWorld = Width("hello world");
  // Spaces stay at the end of the line they follow, and a newline belongs to the line it ends. A
  // text exactly as wide as the box still fits, and 0.1 less wraps it. A word too long for the box
  // is split between letters. The added 0.1 keeps rounding from deciding a case.
  for (const Case& c : {Case{"hello world", helloWorld + 50, {"hello world"}},
                        Case{"hello world", Width("hello w"), {"hello ", "world"}},
                        Case{"hello world", helloWorld, {"hello world"}},
                        Case{"hello world", helloWorld - 0.1f, {"hello ", "world"}},
                        // Digits share one width: four to a line.
                        Case{"0123456789", Width("0123") + 0.1f, {"0123", "4567", "89"}},
                        // Narrow letters fit more to a line than wide ones.
                        Case{"iiiiiiWWWW", Width("WW") + 0.1f, {"iiiiii", "WW", "WW"}},
                        Case{"a b\nc", 200, {"a b\n", "c"}},
                        Case{"one  two", Width("one  ") + 0.1f, {"one  ", "two"}},
                        Case{"\n\n", 200, {"\n", "\n", ""}}}) {
    // A height of 1000 leaves room for all lines, so only the width matters.
    gen.Populate(c.text, Settings(Vector2(c.width, 1000)));
    EXPECT_EQ(Lines(c.text, gen), c.lines) << "'" << c.text << "' at " << c.width;
  }
}

TEST_F(UITextLayoutTest, VerticesLinesAndPreferredSizes) {
  std::string text = "hello world";
  gen.Populate(text, Settings(Vector2(Width("hello w"), 1000)));
  EXPECT_EQ(gen.characterCount(), 11);
  EXPECT_EQ(gen.characterCountVisible(), 10) << "the space has no glyph";
  // Four vertices for each visible glyph: 10 * 4.
  EXPECT_EQ(gen.verts().size(), 40u);
  EXPECT_EQ(gen.quadGlyphs().size(), 10u);
  ASSERT_EQ(gen.lineCount(), 2);
  EXPECT_EQ(gen.lines()[1].startCharIdx, 6);
  EXPECT_FLOAT_EQ(gen.lines()[1].height, LineHeight());
  // The first line's top is at y 0, because the pivot is at the upper left, and y falls from
  // there.
  EXPECT_FLOAT_EQ(gen.lines()[1].topY, -LineHeight());
  // The second line starts at the left edge, its baseline an ascent below its top; the first
  // glyph's quad is its ink box around that pen position.
  const float baseline = -LineHeight() - F().Ascent(20);
  EXPECT_TRUE(Near(gen.characters()[6].cursorPos, Vector2(0, baseline)));
  GlyphInfo w = F().Glyph(U'w', 20, false);
  // The five glyphs of "hello" take vertices 0..19 and the space takes none, so the quad of w
  // starts at 20. Its first vertex is the lower left corner and its third the upper right.
  EXPECT_TRUE(Near(gen.verts()[20].position, Vector3(w.min.x, baseline + w.min.y, 0)));
  EXPECT_TRUE(Near(gen.verts()[22].position, Vector3(w.max.x, baseline + w.max.y, 0)));
  // Pens advance by each glyph's own width.
  for (int i = 1; i < 5; ++i)
    EXPECT_FLOAT_EQ(gen.characters()[static_cast<size_t>(i)].cursorPos.x, Width(text.substr(0, static_cast<size_t>(i))));
  // Guards the loop above: with equal widths it could not tell one glyph's advance from another's.
  EXPECT_NE(gen.characters()[1].charWidth, gen.characters()[2].charWidth) << "e and l differ";

  // The preferred width ignores wrapping: the 60 wide box does not shorten it.
  EXPECT_FLOAT_EQ(gen.GetPreferredWidth(text, Settings(Vector2(60, 0))), Width(text));
  // The preferred height does wrap at the box width, which gives two lines, and the box height of
  // 0 has no effect.
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight(text, Settings(Vector2(Width("hello w"), 0))), 2 * LineHeight());
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight("a\nb\nc", Settings(Vector2(60, 0))), 3 * LineHeight());
  TextGenerationSettings spaced = Settings(Vector2(Width("hello w"), 0));
  spaced.lineSpacing = 1.5f;
  // Spacing scales both lines, so 2 * 1.5 = 3 line heights.
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight(text, spaced), 3 * LineHeight());
}

TEST_F(UITextLayoutTest, AlignmentTruncationAndBestFit) {
  TextGenerationSettings s = Settings(Vector2(100, 50), HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate);
  const float abc = Width("abc");
  struct Case {
    TextAnchor anchor;
    float left, top;  // where the line's pen starts, and its top edge
  };
  // The line is shifted by the space left over: none of it at the upper left, half in the middle
  // and all of it at the lower right. Tops are negative because y runs down from 0.
  for (const Case& c : {Case{TextAnchor::UpperLeft, 0, 0},
                        Case{TextAnchor::MiddleCenter, (100 - abc) / 2, -(50 - LineHeight()) / 2},
                        Case{TextAnchor::LowerRight, 100 - abc, -(50 - LineHeight())}}) {
    s.textAnchor = c.anchor;
    gen.Populate("abc", s);
    EXPECT_NEAR(gen.characters()[0].cursorPos.x, c.left, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(gen.lines()[0].topY, c.top, 1e-3f) << static_cast<int>(c.anchor);
    const UICharInfo& last = gen.characters()[2];
    // The last pen plus its character's width is the line's right edge, so this also checks that
    // alignment leaves the line's width alone.
    EXPECT_NEAR(last.cursorPos.x + last.charWidth, c.left + abc, 1e-3f) << static_cast<int>(c.anchor);
  }

  // Every word fits a line on its own, no two do; two lines fit the height, three do not.
  const float word = std::max({Width("aaaa"), Width("bbbb"), Width("cccc")}) + 0.1f;
  // Not even the first letter of the next word fits, so each line holds exactly one word.
  ASSERT_LT(word, Width("aaaa b"));
  Vector2 box(word, 2.5f * LineHeight());
  gen.Populate("aaaa bbbb cccc", Settings(box, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate));
  EXPECT_EQ(gen.lineCount(), 2) << "the third line does not fit";
  // Two words of four letters; the characters of the dropped line are not counted.
  EXPECT_EQ(gen.characterCountVisible(), 8);
  // Horizontal overflow turns wrapping off, so the same narrow box now gives a single line.
  gen.Populate("aaaa bbbb cccc", Settings(box, HorizontalWrapMode::Overflow));
  EXPECT_EQ(gen.lineCount(), 1);

  // At size 20 the text is one line exactly as wide as the box; any larger size wraps it into
  // two lines, which are taller than the box.
  TextGenerationSettings fit = Settings(Vector2(Width("abcdefghij"), 1.5f * LineHeight()),
                                        HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate);
  fit.resizeTextForBestFit = true;
  // Both limits lie well away from 20, so a search that merely stopped at one of them would fail.
  fit.resizeTextMinSize = 4;
  fit.resizeTextMaxSize = 40;
  gen.Populate("abcdefghij", fit);
  EXPECT_EQ(gen.fontSizeUsedForBestFit(), 20);
  EXPECT_EQ(gen.lineCount(), 1);
}

// Compares the distance between the first and last pens with the advance of A, with and without
// the kerning of the pair.
TEST_F(UITextLayoutTest, KerningTightensPairsOfOneSizeAndWeight) {
  const GlyphInfo a = F().Glyph(U'A', 20, false), v = F().Glyph(U'V', 20, false);
  const float kern = F().Kerning(a.key, v.key, 20);
  // The font must pull A and V together, or the kerned and plain cases could not be told apart.
  ASSERT_LT(kern, 0);
  struct Case {
    std::string text;
    bool kerned;
  };
  // A colour tag leaves the pair intact. A different size or weight breaks it, and so does a space
  // in between.
  for (const Case& c : {Case{"AV", true}, Case{"A<color=red>V</color>", true},
                        Case{"A<size=21>V</size>", false}, Case{"A<b>V</b>", false},
                        Case{"A V", false}}) {
    gen.Populate(c.text, Settings(Vector2(400, 100)));
    const std::vector<UICharInfo>& chars = gen.characters();
    const float gap = chars.back().cursorPos.x - chars.front().cursorPos.x;
    // In "A V" the last pen comes after the space too, so its advance is added.
    const float plain = c.text == "A V" ? a.advance + F().Advance(U' ', 20, false) : a.advance;
    EXPECT_FLOAT_EQ(gap, c.kerned ? a.advance + kern : plain) << c.text;
  }
  // The measuring path must apply kerning as well. The next check shows that the width is less
  // than the sum of the advances, so kerning is really in it.
  EXPECT_FLOAT_EQ(gen.GetPreferredWidth("AVAV", Settings(Vector2(400, 100))), TextWidth("AVAV"));
  EXPECT_LT(TextWidth("AVAV"), 2 * (a.advance + v.advance));
}

TEST_F(UITextLayoutTest, RichTagsInALabel) {
  Canvas* canvas = MakeCanvas();
  auto* label = MakeRect("Label", canvas, {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
  label->set_fontSize(20);
  label->set_text("a<color=#FF0000>b</color><size=40>c</size><b>d</b> <bogus>");
  Canvas::ForceUpdateCanvases();
  const TextGenerator& g = label->cachedTextGenerator();
  // 4 letters, 1 space and the 7 characters of the unknown tag make 12. Known tags are removed and
  // count for nothing.
  EXPECT_EQ(g.characterCount(), 12) << "abcd, a space and the unknown tag as text";
  EXPECT_EQ(g.verts()[0].color, Color32(255, 255, 255, 255));
  // Each visible glyph takes four vertices, so b starts at 4 and c at 8.
  EXPECT_EQ(g.verts()[4].color, Color32(255, 0, 0, 255));
  const GlyphInfo c20 = Font::GetDefault()->Glyph(U'c', 20, false);
  // Vertices 8 and 9 are the lower and upper left corners of c, so their difference is its ink
  // height, compared with twice that at size 20.
  EXPECT_NEAR(g.verts()[9].position.y - g.verts()[8].position.y, 2 * (c20.max.y - c20.min.y), 1e-3f)
      << "c is twice as tall";
  EXPECT_FLOAT_EQ(g.lines()[0].height, LineHeight(40)) << "the line takes its largest size";
  EXPECT_GT(g.characters()[3].charWidth, Font::GetDefault()->Advance(U'd', 20, false)) << "bold d is wider";
  EXPECT_EQ(label->mesh().vertices.size(), static_cast<size_t>(g.characterCountVisible() * 4));
  label->set_supportRichText(false);
  Canvas::ForceUpdateCanvases();
  // With rich text off the tags are laid out as plain characters, so this is the length of the
  // whole string.
  EXPECT_EQ(label->cachedTextGenerator().characterCount(), 58);
}

TEST_F(UITextLayoutTest, RichTextLabelPlacesInlineSprites) {
  Canvas* canvas = MakeCanvas();
  auto* asset = world->CreateObject<SpriteAsset>();
  // The order gives the indices used by <sprite=0>, and the names serve the lookup by name.
  for (const char* n : {"coin", "gem"}) {
    auto* s = world->CreateObject<Sprite>();
    s->set_name(n);
    s->rect = Rect(0, 0, 64, 32);
    asset->sprites.emplace_back(s);
  }
  auto* label = MakeRect("Rich", canvas, {0, 0}, {400, 100})->gameObject()->AddComponent<RichTextLabel>();
  label->set_fontSize(20);
  label->set_spriteAsset(asset);
  // Mixes both ways of naming a sprite with an index past the end of the asset. The bad one logs a
  // warning and adds no character.
  label->set_text("x<sprite=0>y <sprite name=\"gem\"><color=#00FF00>z</color><sprite=7>");
  // The plain text leaves the sprites out, while the character list below includes them.
  EXPECT_EQ(label->parsedText(), "xy z");
  const RichTextInfo& info = label->textInfo();
  // In order: x, coin, y, space, gem and z, so the sprites sit at 1 and 4 and z at 5.
  EXPECT_EQ(info.characterCount, 6);
  EXPECT_EQ(info.spriteCount, 2);
  EXPECT_EQ(info.characterInfo[1].spriteIndex, 0);
  EXPECT_EQ(info.characterInfo[4].spriteIndex, 1);
  // A sprite is as tall as the text (descent to ascent) and keeps its 2:1 aspect; the next
  // glyph's pen starts where it ends.
  const float textHeight = F().Ascent(20) + F().Descent(20);
  const RichCharacterInfo& coin = info.characterInfo[1];
  EXPECT_NEAR(coin.topRight.y - coin.bottomLeft.y, textHeight, 1e-3f);
  EXPECT_NEAR(coin.topRight.x - coin.bottomLeft.x, 2 * textHeight, 1e-3f);
  // A sprite entry has no glyph, which tells it from a letter in the same list.
  EXPECT_FALSE(coin.glyph.valid());
  const RichCharacterInfo& y = info.characterInfo[2];
  // The left edge of the ink is the pen plus the glyph's own min.x, so the pen itself is at the
  // coin's right edge.
  EXPECT_NEAR(y.bottomLeft.x, coin.topRight.x + F().Glyph(U'y', 20, false).min.x, 1e-3f);
  EXPECT_TRUE(y.glyph.valid());
  EXPECT_EQ(info.characterInfo[5].color, Color32(0, 255, 0, 255));
  EXPECT_TRUE(log->Contains(LogType::Warning, "no sprite 7"));
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(label->mesh().vertices.size(), 5u * 4u) << "three glyphs and two sprites; the space has no quad";
}

}  // namespace
}  // namespace uitest
