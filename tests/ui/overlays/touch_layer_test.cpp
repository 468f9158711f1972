/*
 * Opens the touch layer in a debug and in a release build and checks its quality label. The build
 * flag, the game core and the quality level are all set up before the screen opens, because
 * showing it is what fills the label.
 */
#include <gtest/gtest.h>

#include "engine/app/app_state.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text/text.h"
#include "framework/tasks/game_tools.h"
#include "overlays_fixture.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "ui/overlays/ui_touch_screen.h"

namespace overlays_test {
namespace {

struct TouchCase {
  const char* name;
  bool debugBuild;
  int tier;
  bool labelShown;
  friend void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }
};

class TouchLayerTest : public OverlaysTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchLayerTest, ShowsTheQualityTierOnlyInADebugBuild) {
  const TouchCase& c = GetParam();
  engine::App().isDevelopmentBuild = c.debugBuild;
  auto* core = engine::GameObject::New("GameCore")->AddComponent<GameCore>();
  GameTools::StartToolCoroutine(core->Init_GameCore());
  HGameManager::set_QualityLevel(c.tier);

  auto* view = Open<UI_TouchView>("UI_Touch");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->gameStateText);
  EXPECT_EQ(view->gameStateText->gameObject()->activeSelf(), c.labelShown);
  // The text is written in both builds; a release build merely keeps the label's object inactive.
  EXPECT_EQ(view->gameStateText->text(), "Q:" + std::to_string(c.tier));

  HGameManager::set_QualityLevel(c.tier + 1);  // read again at every show
  // Hiding keeps the view, so the old pointer stays valid, and showing it again refreshes the
  // text: tier 2 turns from "Q:2" into "Q:3".
  UIHelper::HideView("UI_Touch");
  Open("UI_Touch");
  EXPECT_EQ(view->gameStateText->text(), "Q:" + std::to_string(c.tier + 1));
}

INSTANTIATE_TEST_SUITE_P(Builds, TouchLayerTest,
                         ::testing::Values(TouchCase{"Debug", true, 2, true},
                                           TouchCase{"Release", false, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace overlays_test
