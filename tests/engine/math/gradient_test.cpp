/*
 * Evaluates a gradient whose colour keys and alpha keys are two independent lists, each looked up
 * by time and then combined into one colour. Keys are written as value first, then time. Blend
 * mode interpolates between neighbours and Fixed mode steps from key to key; both hold the end
 * keys outside their range.
 */
#include "engine/math/gradient.h"

#include <gtest/gtest.h>

#include "math_test_util.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(GradientTest, DefaultIsOpaqueWhite) {
  Gradient g;
  EXPECT_TRUE(Near(g.Evaluate(0.3f), Color::white()));
  EXPECT_EQ(g.colorKeys().size(), 2u);
  EXPECT_EQ(g.alphaKeys().size(), 2u);
}

TEST(GradientTest, BlendInterpolatesColourAndAlphaSeparately) {
  Gradient g;
  // Deliberately out of order: keys are sorted on the way in.
  g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.2f}, {Color::green(), 0.6f}},
            {{1.0f, 1.0f}, {0.0f, 0.5f}});
  struct Case {
    float time;
    Color expected;
  };
  // At 0.75 colour is (0.75 - 0.6) / 0.4 = 0.375 of the way from green to blue, while alpha is
  // (0.75 - 0.5) / 0.5 = 0.5 of the way between its own keys.
  const Case cases[] = {
      {0.0f, {1, 0, 0, 0}},           // before the first keys: clamped
      {0.2f, {1, 0, 0, 0}},
      {0.4f, {0.5f, 0.5f, 0, 0}},
      {0.75f, {0, 0.625f, 0.375f, 0.5f}},
      {1.0f, {0, 0, 1, 1}},
      {2.0f, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_TRUE(Near(g.Evaluate(c.time), c.expected));
  }
}

TEST(GradientTest, FixedPicksTheNextKey) {
  Gradient g;
  g.SetKeys({{Color::red(), 0.2f}, {Color::green(), 0.6f}, {Color::blue(), 1.0f}},
            {{0.25f, 0.5f}, {0.75f, 1.0f}});
  g.mode = GradientMode::Fixed;
  struct Case {
    float time;
    Color expected;
  };
  // A key applies up to and including its own time: 0.6 is still green and 0.61 already blue. Past
  // the last key there is no next one, so the last is held.
  const Case cases[] = {
      {0.1f, {1, 0, 0, 0.25f}},  {0.2f, {1, 0, 0, 0.25f}}, {0.3f, {0, 1, 0, 0.25f}},
      {0.6f, {0, 1, 0, 0.75f}},  {0.61f, {0, 0, 1, 0.75f}}, {1.5f, {0, 0, 1, 0.75f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_TRUE(Near(g.Evaluate(c.time), c.expected));
  }
}

TEST(GradientTest, MissingKeysFallBackToOpaqueWhite) {
  Gradient g;
  g.SetKeys({}, {{0.5f, 0.0f}});
  EXPECT_TRUE(Near(g.Evaluate(0.7f), {1, 1, 1, 0.5f}));
  // Replaces the alpha list alone; with both lists now empty, each falls back separately.
  g.SetAlphaKeys({});
  EXPECT_TRUE(Near(g.Evaluate(0.7f), Color::white()));
}

}  // namespace
}  // namespace engine
