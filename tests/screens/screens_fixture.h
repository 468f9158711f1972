#pragma once
// The game from its cold start, with the screens' buttons pressed by taps of the input script
// and the ad SDK stand-in scripted per test.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/platform/ad_mediation_sdk.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/widgets/button.h"
#include "framework/data/h_save.h"
#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "run/boot/cold_start_fixture.h"
#include "run/core/game_setting.h"

namespace screens_test {

using cold_start_test::kDt;

class ScreensTest : public cold_start_test::ColdStartTest {
 protected:
  void SetUp() override {
    ColdStartTest::SetUp();
    H_UIFramework::UIManager::ShowTipCallBack() +=
        H_Action<std::string>([this](std::string text) { toasts.push_back(std::move(text)); });
  }

  // Ads on (the rewarded ads of the stand-in complete unless a test queues otherwise) or off.
  void Ads(bool on) {
    GameSetting* setting = GameSetting::Instance();
    setting->OpenAds = on;
    setting->_closeAds = !on;
  }

  // From the cold start into a run of the current level.
  void StartRun() {
    ASSERT_TRUE(RunToLobby()) << Joined();
    WaitForLobbyToListen();
    HGameManager::CallPointerDown();
    ASSERT_TRUE(RunUntil([] { return Core()->playState() == PlayState::ePlaying; }, 3)) << Joined();
  }
  // A run that ends half a second in, to its result screen.
  void FinishRun(int coins) {
    StartRun();
    Scoreboard::SetCoin(coins);
    Core()->endTime = 0.5f;
    ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_GameFinish"); }, 20)) << Joined();
  }
  void FailRun() {
    StartRun();
    RunFor(0.5, kDt);
    HGameManager::Instance()->Faild("fall");
    ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_Revive"); }, 5)) << Joined();
  }
  bool BackInTheLobby() {
    return RunUntil(
        [] {
          return UIHelper::IsShow("UI_GameLobby") && !HGameManager::Instance()->entering() &&
                 !UIHelper::IsShow("UI_Loading2");
        },
        10);
  }

  // A tap on the button's centre, played by the input script; the frames after it run.
  void Tap(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name();
    auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
    const auto corners = rect->GetWorldCorners();
    const engine::Vector2 at =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
    std::string error;
    auto script = engine::InputScript::Parse(
        R"({"events": [{"time": 0, "type": "tap", "finger": 0, "x": )" + std::to_string(at.x) +
            ", \"y\": " + std::to_string(at.y) + "}]}",
        error);
    ASSERT_TRUE(script) << error;
    world->System<engine::InputScriptPlayer>().Play(std::move(*script));
    RunFor(0.1, kDt);
  }

  std::vector<std::string> toasts;

  static GameCore* Core() { return GameCore::Instance(); }
  static int Coins() { return HGameManager::GameCoin(); }
  // How often the stand-in was asked to show a rewarded ad.
  static int RewardedShows() {
    int n = 0;
    for (const auto& call : engine::AdMediationSdk::Calls())
      if (call.name == std::string("Show_") + engine::AdFormatName(engine::AdFormat::Rewarded)) ++n;
    return n;
  }
};

}  // namespace screens_test
