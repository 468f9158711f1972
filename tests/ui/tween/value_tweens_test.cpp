/*
 * Covers the colour tween: how it rounds colours to bytes, how it finds the graphic it tints, and
 * what happens when there is none.
 */
#include <gtest/gtest.h>

#include "engine/ui/graphics/image.h"
#include "tween_fixture.h"
#include "ui/tween/h_tween_color.h"

namespace uitween_test {
namespace {

class ValueTweensTest : public TweenTest {};

TEST_F(ValueTweensTest, ColourReadsAreKeptAtEightBitsWithTiesToEven) {
  // 0.5 x 255 = 127.5 rounds to 128 (even); 1.2 clamps to 1; -0.1 to 0.
  engine::Color c = HTweenColor::ToBytes(engine::Color(0.5f, 1.2f, -0.1f, 0.1f));
  EXPECT_FLOAT_EQ(c.r, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.g, 1);
  EXPECT_FLOAT_EQ(c.b, 0);
  // 0.1 x 255 = 25.5 is a tie too, and its even neighbour is 26.
  EXPECT_FLOAT_EQ(c.a, 26.0f / 255.0f);
}

TEST_F(ValueTweensTest, ColourFindsItsGraphicOnFirstUseAndTints) {
  engine::GameObject* go = engine::GameObject::New("tinted");
  auto* tween = go->AddComponent<HTweenColor>();
  auto* image = go->AddComponent<engine::Image>();  // added after the tween woke
  tween->from = engine::Color(0, 0, 0, 1);
  tween->to = engine::Color(1, 1, 1, 1);
  tween->Play(true);
  Seconds(0.5);
  // Halfway from black to white. The tolerance is finer than one 8-bit step, about 0.004, so the
  // colour written to the image is not rounded to bytes.
  EXPECT_NEAR(image->color().r, 0.5f, 1e-3);
}

TEST_F(ValueTweensTest, MissingTargetIsLoggedAndPlaysNothing) {
  auto* tween = engine::GameObject::New("bare")->AddComponent<HTweenColor>();
  tween->Play(true);
  EXPECT_EQ(tween->tween, nullptr);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "the tween has no target"));
  // Lets eight more frames run, so a start still pending after the failed play would come up
  // within this test.
  Seconds(1);
}

}  // namespace
}  // namespace uitween_test
