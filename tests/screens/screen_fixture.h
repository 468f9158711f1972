#pragma once
// Screens over the game's own cold start, headless on the virtual clock: taps go through the
// input layer, and every show request is recorded (also of screens not built yet).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/ui/widgets/button.h"
#include "run/boot/auto_play_taps.h"
#include "run/boot/cold_start_fixture.h"
#include "run/core/game_setting.h"
#include "support/probe.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_base.h"
#include "ui/framework/view_id.h"

namespace cold_start_test {

class ScreenTest : public ColdStartTest {
 protected:
  void SetUp() override {
    ColdStartTest::SetUp();
    GameSetting::Instance()->_closeAds = true;
    H_UIFramework::UIManager::CanShowViewCallBack() =
        H_ActionR<bool, uint32_t>([this](uint32_t id) {
          requested.push_back(ViewID::GetViewName(id));
          return true;
        });
  }

  // The screen's view, or null while it has none.
  template <class Manager>
  static auto* ViewOf() {
    Manager* manager = Manager::Instance();
    return manager ? manager->View() : nullptr;
  }

  // A touch on the road, where the player would start the run.
  static void TapRoad() { engine::InputInjector::Tap(0, AutoPlayTaps::RoadPoint()); }
  // A click of the button, as the UI toolkit delivers it. (A scripted tap reaches a button by
  // raycast but does not click it yet.)
  static void Click(engine::Button& button) { button.onClick().Invoke(); }
  // From the cold start into a playing run of the first level, started by a tap on the road.
  void StartRunByTap() {
    ASSERT_TRUE(RunToLobby()) << Joined();
    WaitForLobbyToListen();
    TapRoad();
    ASSERT_TRUE(
        RunUntil([] { return GameCore::Instance()->playState() == PlayState::ePlaying; }, 3))
        << Joined();
  }
  // Hides and shows the lobby again, as the way back from a run does.
  static void ReopenLobby() {
    UIHelper::HideView("UI_GameLobby");
    UIHelper::ShowView("UI_GameLobby", 0);
  }
  int Requests(const std::string& view) const {
    return static_cast<int>(std::count(requested.begin(), requested.end(), view));
  }

  std::vector<std::string> requested;  // view names, in the order their shows were asked for
};

}  // namespace cold_start_test
