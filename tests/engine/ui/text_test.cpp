#include "engine/ui/text/rich_text_label.h"
#include "engine/ui/text/text.h"
#include "engine/ui/text/text_generator.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

// The built-in font at size 20: 10 units per glyph, 16 ascent, 4 descent, 24 per line.
class UITextLayoutTest : public UITest {
 protected:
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
  std::vector<std::string> Lines(const std::string& text, const TextGenerator& g) {
    std::u32string chars = DecodeUtf8(text);
    std::vector<std::string> out;
    for (size_t i = 0; i < g.lines().size(); ++i) {
      size_t start = static_cast<size_t>(g.lines()[i].startCharIdx);
      size_t end = i + 1 < g.lines().size() ? static_cast<size_t>(g.lines()[i + 1].startCharIdx) : chars.size();
      out.push_back(EncodeUtf8(chars.substr(start, end - start)));
    }
    return out;
  }
  TextGenerator gen;
};

TEST_F(UITextLayoutTest, BreaksLinesAtSpacesAndInsideLongWords) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  for (const Case& c : {Case{"hello world", 200, {"hello world"}},
                        Case{"hello world", 60, {"hello ", "world"}},
                        Case{"hello world", 110, {"hello world"}},
                        Case{"hello world", 109, {"hello ", "world"}},
                        Case{"abcdefghij", 40, {"abcd", "efgh", "ij"}},
                        Case{"a b\nc", 200, {"a b\n", "c"}},
                        Case{"one  two", 50, {"one  ", "two"}},
                        Case{"\n\n", 200, {"\n", "\n", ""}}}) {
    gen.Populate(c.text, Settings(Vector2(c.width, 1000)));
    EXPECT_EQ(Lines(c.text, gen), c.lines) << "'" << c.text << "' at " << c.width;
  }
}

TEST_F(UITextLayoutTest, VerticesLinesAndPreferredSizes) {
  std::string text = "hello world";
  gen.Populate(text, Settings(Vector2(60, 1000)));
  EXPECT_EQ(gen.characterCount(), 11);
  EXPECT_EQ(gen.characterCountVisible(), 10) << "the space has no glyph";
  EXPECT_EQ(gen.verts().size(), 40u);
  ASSERT_EQ(gen.lineCount(), 2);
  EXPECT_EQ(gen.lines()[1].startCharIdx, 6);
  EXPECT_FLOAT_EQ(gen.lines()[1].height, 24);
  EXPECT_FLOAT_EQ(gen.lines()[1].topY, -24);
  // First glyph of the second line: x 0..10, baseline at -24 - 16.
  const UIVertex& w0 = gen.verts()[20];
  EXPECT_TRUE(Near(w0.position, Vector3(0, -44, 0)));
  EXPECT_TRUE(Near(gen.verts()[22].position, Vector3(10, -24, 0)));

  EXPECT_FLOAT_EQ(gen.GetPreferredWidth(text, Settings(Vector2(60, 0))), 110);
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight(text, Settings(Vector2(60, 0))), 48);
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight("a\nb\nc", Settings(Vector2(60, 0))), 72);
  TextGenerationSettings spaced = Settings(Vector2(60, 0));
  spaced.lineSpacing = 1.5f;
  EXPECT_FLOAT_EQ(gen.GetPreferredHeight(text, spaced), 72);
}

TEST_F(UITextLayoutTest, AlignmentTruncationAndBestFit) {
  TextGenerationSettings s = Settings(Vector2(100, 50), HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate);
  s.textAnchor = TextAnchor::MiddleCenter;
  gen.Populate("abc", s);
  // 30 wide, 24 tall, centred in 100 x 50 (y -50..0).
  EXPECT_TRUE(Near(gen.verts()[0].position, Vector3(35, -33, 0)));
  s.textAnchor = TextAnchor::LowerRight;
  gen.Populate("abc", s);
  EXPECT_TRUE(Near(gen.verts()[11].position, Vector3(100, -46, 0)));

  s.textAnchor = TextAnchor::UpperLeft;
  gen.Populate("aaaa bbbb cccc", Settings(Vector2(50, 50), HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate));
  EXPECT_EQ(gen.lineCount(), 2) << "the third line does not fit";
  EXPECT_EQ(gen.characterCountVisible(), 8);
  gen.Populate("aaaa bbbb cccc", Settings(Vector2(50, 50), HorizontalWrapMode::Overflow));
  EXPECT_EQ(gen.lineCount(), 1);

  TextGenerationSettings fit = Settings(Vector2(100, 30), HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate);
  fit.resizeTextForBestFit = true;
  fit.resizeTextMinSize = 4;
  fit.resizeTextMaxSize = 40;
  gen.Populate("abcdefghij", fit);
  // Size 20 is one line of 100 x 24; size 21 needs two lines.
  EXPECT_EQ(gen.fontSizeUsedForBestFit(), 20);
  EXPECT_EQ(gen.lineCount(), 1);
}

TEST_F(UITextLayoutTest, RichTagsInALabel) {
  Canvas* canvas = MakeCanvas();
  auto* label = MakeRect("Label", canvas, {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
  label->set_fontSize(20);
  label->set_text("a<color=#FF0000>b</color><size=40>c</size><b>d</b> <bogus>");
  Canvas::ForceUpdateCanvases();
  const TextGenerator& g = label->cachedTextGenerator();
  EXPECT_EQ(g.characterCount(), 12) << "abcd, a space and the unknown tag as text";
  EXPECT_EQ(g.verts()[0].color, Color32(255, 255, 255, 255));
  EXPECT_EQ(g.verts()[4].color, Color32(255, 0, 0, 255));
  EXPECT_NEAR(g.verts()[9].position.y - g.verts()[8].position.y, 40, 1e-3f) << "c is twice as tall";
  EXPECT_FLOAT_EQ(g.lines()[0].height, 48) << "the line takes its largest size";
  EXPECT_EQ(label->mesh().vertices.size(), static_cast<size_t>(g.characterCountVisible() * 4));
  label->set_supportRichText(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(label->cachedTextGenerator().characterCount(), 58);
}

TEST_F(UITextLayoutTest, RichTextLabelPlacesInlineSprites) {
  Canvas* canvas = MakeCanvas();
  auto* asset = world->CreateObject<SpriteAsset>();
  for (const char* n : {"coin", "gem"}) {
    auto* s = world->CreateObject<Sprite>();
    s->set_name(n);
    s->rect = Rect(0, 0, 64, 32);
    asset->sprites.emplace_back(s);
  }
  auto* label = MakeRect("Rich", canvas, {0, 0}, {400, 100})->gameObject()->AddComponent<RichTextLabel>();
  label->set_fontSize(20);
  label->set_spriteAsset(asset);
  label->set_text("x<sprite=0>y <sprite name=\"gem\"><color=#00FF00>z</color><sprite=7>");
  EXPECT_EQ(label->parsedText(), "xy z");
  const RichTextInfo& info = label->textInfo();
  EXPECT_EQ(info.characterCount, 6);
  EXPECT_EQ(info.spriteCount, 2);
  EXPECT_EQ(info.characterInfo[1].spriteIndex, 0);
  EXPECT_EQ(info.characterInfo[4].spriteIndex, 1);
  // A sprite is as tall as the text (20) and keeps its 2:1 aspect; the next glyph follows it.
  EXPECT_NEAR(info.characterInfo[1].topRight.x - info.characterInfo[1].bottomLeft.x, 40, 1e-3f);
  EXPECT_NEAR(info.characterInfo[2].bottomLeft.x, info.characterInfo[1].topRight.x, 1e-3f);
  EXPECT_EQ(info.characterInfo[5].color, Color32(0, 255, 0, 255));
  EXPECT_TRUE(log->Contains(LogType::Warning, "no sprite 7"));
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(label->mesh().vertices.size(), 5u * 4u) << "three glyphs and two sprites; the space has no quad";
}

}  // namespace
}  // namespace uitest
