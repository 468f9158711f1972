/*
 * Covers float colours, their 8-bit form and HTML colour text, including the conversions that join
 * them. Float arithmetic may leave the 0 to 1 range, while going to bytes clamps and rounds to
 * nearest. Text goes through both forms: a parsed string yields a float colour that is compared as
 * bytes, and formatting turns floats into two hex digits per channel. Round trips tie the
 * directions together, with tolerances no wider than the rounding lost on the way.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/color32.h"
#include "engine/math/color_utility.h"
#include "math_test_util.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(ColorTest, ArithmeticIsNeverClamped) {
  EXPECT_EQ((Color::white() * 2.0f).r, 2.0f);
  EXPECT_TRUE(Near(Color::white() + Color::white(), {2, 2, 2, 2}));
  // Black has alpha 1, so alpha comes out as 1 - 1 = 0 while the other channels go to -1.
  EXPECT_TRUE(Near(Color::black() - Color::white(), {-1, -1, -1, 0}));
  EXPECT_TRUE(Near(Color(0.5f, 0.5f, 0.5f, 1) * Color(2, 0, 1, 0.5f), {1, 0, 0.5f, 0.5f}));
  EXPECT_TRUE(Near(Color(1, 2, 3, 4) / 2.0f, {0.5f, 1, 1.5f, 2}));
  EXPECT_TRUE(Near(0.5f * Color(1, 2, 3, 4), {0.5f, 1, 1.5f, 2}));
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
}

TEST(ColorTest, LerpClampsUnlessAskedNotTo) {
  EXPECT_TRUE(Near(Color::Lerp(Color::red(), Color::blue(), 0.5f), {0.5f, 0, 0.5f, 1}));
  EXPECT_TRUE(Near(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white()));
  // Alpha stays at 1 when extrapolating because both ends have alpha 1.
  EXPECT_TRUE(Near(Color::LerpUnclamped(Color::black(), Color::white(), 2.0f), {2, 2, 2, 1}));
}

TEST(ColorTest, DerivedValues) {
  EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
  EXPECT_NEAR(Color::red().grayscale(), 0.299f, 1e-6f);
  // The alpha of 5 is left out of the maximum.
  EXPECT_EQ(Color(0.2f, 0.7f, 0.4f, 5.0f).maxColorComponent(), 0.7f);
  Color linear = Color(0.5f, 0.5f, 0.5f, 0.3f).linear();
  // The sRGB curve gives ((0.5 + 0.055) / 1.055)^2.4 = 0.21404. Alpha is not a light intensity, so
  // it passes through unchanged.
  EXPECT_NEAR(linear.r, 0.21404f, 1e-4f);
  EXPECT_EQ(linear.a, 0.3f);
  EXPECT_TRUE(Near(linear.gamma(), {0.5f, 0.5f, 0.5f, 0.3f}));
  Vector4 v = Color(1, 2, 3, 4);
  EXPECT_TRUE(Near(v, {1, 2, 3, 4}, 0.0f));
}

TEST(ColorTest, HsvConversionsRoundTrip) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Hue is a fraction of a full turn. For (0.2, 0.4, 0.8) the spread is 0.6, so s = 0.6 / 0.8 =
  // 0.75 and h = (4 + (0.2 - 0.4) / 0.6) / 6 = 0.6111. Greys have no hue and black no saturation;
  // both are reported as 0.
  const Case cases[] = {
      {Color::red(), 0.0f, 1, 1},
      {Color::green(), 1.0f / 3.0f, 1, 1},
      {Color::blue(), 2.0f / 3.0f, 1, 1},
      {Color(1, 1, 0), 1.0f / 6.0f, 1, 1},
      {Color::magenta(), 5.0f / 6.0f, 1, 1},
      {Color(1, 0, 0.5f), 11.0f / 12.0f, 1, 1},
      {Color(0.2f, 0.4f, 0.8f), 0.6111111f, 0.75f, 0.8f},
      {Color::gray(), 0, 0, 0.5f},
      {Color::black(), 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rgb);
    // Starting at -1 shows whether the zero results for grey and black are really written.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    EXPECT_TRUE(Near(Color::HSVToRGB(h, s, v), c.rgb));
  }
  EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1, 1), Color::red()));  // hue wraps
  EXPECT_TRUE(Near(Color::HSVToRGB(0.5f, 0, 2), {2, 2, 2, 1}));
  // The last argument turns off values above 1, so the brightness of 2 is clamped.
  EXPECT_TRUE(Near(Color::HSVToRGB(0.5f, 0, 2, false), {1, 1, 1, 1}));
}

TEST(Color32Test, ConvertsWithClampingAndRounding) {
  EXPECT_EQ(Color32(Color(1, 0.5f, 0, 0.2f)), Color32(255, 128, 0, 51));
  EXPECT_EQ(Color32(Color(2, -1, 0.999f, 1)), Color32(255, 0, 255, 255));
  // The rounding threshold lies between these two: 0.002 * 255 = 0.51 goes up to 1, 0.0019 * 255 =
  // 0.48 goes down to 0.
  EXPECT_EQ(Color32(Color(0.002f, 0.0019f, 0, 0)), Color32(1, 0, 0, 0));
  EXPECT_TRUE(Near(Color(Color32(255, 0, 51, 255)), {1, 0, 0.2f, 1}));
  // Byte to float and back must be lossless for all 256 values; truncating instead of rounding
  // could drop some by one.
  for (int i = 0; i < 256; ++i) {
    auto b = static_cast<uint8_t>(i);
    Color32 back = Color(Color32(b, b, b, b));
    ASSERT_EQ(back, Color32(b, b, b, b)) << i;
  }
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(128, 50, 5, 128));
  // 100 + 2 * 100 = 300 saturates at 255; a plain cast to a byte would wrap to 44.
  EXPECT_EQ(Color32::LerpUnclamped({100, 0, 0, 0}, {200, 0, 0, 0}, 2.0f).r, 255);
}

TEST(ColorUtilityTest, ParsesHtmlColours) {
  struct Case {
    const char* html;
    Color32 expected;
  };
  // Short forms double each digit, so F80 means FF8800 and the 8 becomes 0x88 = 136. Alpha is 255
  // when the string has none, and case is ignored in digits and names.
  const Case cases[] = {
      {"#FF8000", {255, 128, 0, 255}}, {"#ff800080", {255, 128, 0, 128}},
      {"#F80", {255, 136, 0, 255}},    {"#f808", {255, 136, 0, 136}},
      {"#000000", {0, 0, 0, 255}},     {"red", {255, 0, 0, 255}},
      {"Teal", {0, 128, 128, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.html);
    Color out;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.html, out));
    EXPECT_EQ(Color32(out), c.expected);
  }
}

TEST(ColorUtilityTest, RejectsMalformedStringsAndLeavesTheColour) {
  // Covers no digits, digit counts other than 3, 4, 6 or 8, non-hex digits, a missing # and an
  // unknown name.
  for (const char* bad : {"", "#", "#12345", "#GG0000", "FF0000", "#FF00001", "#FF0000FF0", "notacolour"}) {
    SCOPED_TRACE(bad);
    // A colour set beforehand reveals a parser that writes its output before it has accepted the
    // whole string.
    Color out = Color::cyan();
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, out));
    EXPECT_TRUE(Near(out, Color::cyan(), 0.0f));
  }
}

TEST(ColorUtilityTest, FormatsUpperCaseHex) {
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0, 0.2f)), "FF800033");
  // Channels are clamped first, and small values keep two digits: -1 gives 00, and 0.0706 * 255 =
  // 18 gives 12.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, 0.0706f)), "FF0012");
  Color parsed;
  ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(Color(0.1f, 0.6f, 0.9f, 0.4f)), parsed));
  // Rounding to a byte moves a channel by at most half a step, 0.5 / 255; the extra 1e-6 covers
  // float error.
  EXPECT_TRUE(Near(parsed, {0.1f, 0.6f, 0.9f, 0.4f}, 0.5f / 255.0f + 1e-6f));
}

}  // namespace
}  // namespace engine
