#pragma once
// The screens fixture with the road tapped through the input layer and the show requests
// recorded.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/ui/widgets/button.h"
#include "run/boot/auto_play_taps.h"
#include "run/core/game_setting.h"
#include "screens/screens_fixture.h"
#include "support/probe.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_base.h"
#include "ui/framework/view_id.h"

namespace screens_test {

// Also every show request is recorded, of screens not built yet too.
class ScreenFlowTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Ads(false);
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

}  // namespace screens_test
