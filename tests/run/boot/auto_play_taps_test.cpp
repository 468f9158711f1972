#include <gtest/gtest.h>

#include "cold_start_fixture.h"
#include "run/boot/auto_play_taps.h"
#include "run/core/game_setting.h"

namespace cold_start_test {
namespace {

class AutoPlayTapsTest : public ColdStartTest {};

// On the result screen auto-play presses Next: the flow goes back to the lobby over a new run,
// and there auto-play ends the app.
TEST_F(AutoPlayTapsTest, NextIsTappedOnTheResultScreenAndTheLobbyAfterItEndsTheApp) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  UIHelper::HideView("UI_GameLobby");
  UIHelper::ShowView("UI_GameFinish", 0);
  AutoPlayTaps::Install();
  EXPECT_TRUE(GameSetting::Instance()->AutoMove);
  ASSERT_TRUE(RunUntil([] { return Said("auto-play: tap Next"); }, 5)) << Joined();
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_Loading2"); }, 3)) << Joined();
  ASSERT_TRUE(RunUntil([] { return Said("auto-play: back in the lobby after the result"); }, 10))
      << Joined();
  EXPECT_FALSE(UIHelper::IsShow("UI_GameFinish"));
  EXPECT_TRUE(UIHelper::IsShow("UI_GameLobby"));
}

}  // namespace
}  // namespace cold_start_test
