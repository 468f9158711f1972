/*
 * Runs a frame-sequence player over three sprites in play-once mode and checks the sprite shown at
 * each step, the state left at the end and how often the event for frame 0 fires.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "tween_fixture.h"
#include "ui/tween/h_tween_sequence_frame.h"

namespace uitween_test {
namespace {

class SequenceFrameTest : public TweenTest {};

TEST_F(SequenceFrameTest, PlayOnceEndsByWrappingAroundAndHiding) {
  engine::GameObject* go = engine::GameObject::New("movie");
  auto* image = go->AddComponent<engine::Image>();
  auto* player = go->AddComponent<HTweenSequenceFrame>();
  std::vector<engine::Sprite*> sprites;
  for (int i = 0; i < 3; ++i) {
    sprites.push_back(world->CreateObject<engine::Sprite>());
    player->lSprites.emplace_back(sprites.back());
  }
  player->PlayOnce = true;
  int frameZeroCalls = 0;
  player->RegistMovieEvent(0, [&frameZeroCalls] { ++frameZeroCalls; });
  player->Play();
  std::vector<engine::Sprite*> shown;
  for (int tick = 0; tick < 3; ++tick) {
    Step(1, 0.0625);  // each frame is longer than the 0.05 s interval
    shown.push_back(image->overrideSprite());
  }
  EXPECT_EQ(shown, sprites);
  EXPECT_TRUE(image->enabled());
  // The fourth step wraps to index 0, and that wrap ends the run. Sprite 0 is set and its event
  // raised a second time before the image is hidden, and curFrame has already moved on to 1.
  Step(1, 0.0625);
  EXPECT_FALSE(player->isPlay);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(image->overrideSprite(), sprites[0]);
  EXPECT_EQ(frameZeroCalls, 2);
  EXPECT_EQ(player->curFrame, 1);
  Step(4, 0.0625);
  EXPECT_EQ(frameZeroCalls, 2);  // stopped
}

}  // namespace
}  // namespace uitween_test
