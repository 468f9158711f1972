// Each screen drawn by the software renderer at 1080 x 1920: every main element puts ink inside
// the rectangle its template gives it, and the frame is not blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/scene/game_object.h"
#include "run/boot/cold_start_fixture.h"
#include "run/core/game_setting.h"
#include "run/v11/game_setting_v11.h"
#include "screens/coins/ui_coin_anim_screen.h"
#include "support/screen_capture.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_base.h"
#include "ui/framework/view_id.h"

namespace cold_start_test {
namespace {

// Brings up one screen state per method, starting from the lobby that SetUp reaches. The methods
// are public because the lambdas in Rows() call them from outside the class. Those that start an
// animation or a fade run some more frames before they return, so the capture sees a settled
// picture.
class ScreenCaptureTest : public ColdStartTest {
 protected:
  void SetUp() override {
    ColdStartTest::SetUp();
    // Set before the run to the lobby, so the screens come up at the size they are captured at.
    engine::Screen::SetResolution(1080, 1920);
    GameSetting::Instance()->_closeAds = true;
    ASSERT_TRUE(RunToLobby()) << Joined();
  }

 public:
  // The lobby over the placed run, listening to taps.
  void Lobby() { WaitForLobbyToListen(); }
  // The lobby is already open when the level changes, so it is hidden and shown again to open over
  // the new one. With level 2 the strip's arrow is looked for under Item1, with the placed level 1
  // under Item0.
  void LobbyAtLevel(int level) {
    HGameManager::set_currentLevel(level);
    UIHelper::HideView("UI_GameLobby");
    UIHelper::ShowView("UI_GameLobby", 0);
    RunFor(1.2, kDt);
  }
  // Waiting for the lobby comes first, because a pointer press sent before it listens would not
  // start the run.
  void Run() {
    WaitForLobbyToListen();
    HGameManager::CallPointerDown();
    ASSERT_TRUE(
        RunUntil([] { return GameCore::Instance()->playState() == PlayState::ePlaying; }, 5));
    RunFor(1, kDt);
  }
  void PausedRun() {
    Run();
    HGameManager::Instance()->Pasuse();
    RunFor(0.2, kDt);
  }
  void Popup(const char* view) {
    WaitForLobbyToListen();
    UIHelper::ShowView(view, 0);
    RunFor(0.5, kDt);
  }
  void Failed() {
    Run();
    HGameManager::Instance()->Faild("fall");
    ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_Revive"); }, 5));
    RunFor(0.2, kDt);
  }
  // Past the cups and the wait before Next.
  void Finished() {
    Run();
    // Cuts the run short, so the result screen comes within the limit of 20 without playing the
    // song through.
    GameCore::Instance()->endTime = 0.5f;
    ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_GameFinish"); }, 20));
    RunFor(2.5, kDt);
  }
  // The coin overlay counting a reward, its balance faded in.
  void CoinReward() {
    WaitForLobbyToListen();
    UI_CoinAnimView::ShowAnim(engine::Vector3(0, 0, 0), 950, 600);
    RunFor(1, kDt);
  }
};

// One case of the parameterised test. The name becomes part of the gtest name, so it must be
// unique and made of letters, digits or underscores.
struct Row {
  const char* name;  // the case, for the test's name
  const char* view;  // the screen whose elements are checked
  // Takes the fixture as an argument, because the rows are built before any test object exists.
  std::function<void(ScreenCaptureTest&)> bringUp;
  std::vector<const char*> elements;  // paths under the screen's root object
};

// Runs outside any test, so a row may hold only literals and lambdas without captures; whatever
// touches the game belongs inside bringUp.
std::vector<Row> Rows() {
  return {
      {"Lobby",
       "UI_GameLobby",
       [](ScreenCaptureTest& t) { t.Lobby(); },
       {"LevelWidget/LevelText", "LevelWidget/Strip", "LevelWidget/Strip/Item0/Arrow",
        "LevelWidget/SongTitle", "LevelWidget/Money", "BuffPanel", "Hint"}},
      {"LobbyMenu",
       "UI_GameLobby",
       [](ScreenCaptureTest& t) { t.LobbyAtLevel(2); },
       {"ButtonGroup/Buttons/SongListButton", "ButtonGroup/Buttons/HeroAltasButton",
        "ButtonGroup/Buttons/BossLevelButton", "LevelWidget/Strip/Item1/Arrow"}},
      {"BossLevels",
       "UI_BossLevelInfo",
       [](ScreenCaptureTest& t) { t.Popup("UI_BossLevelInfo"); },
       {"Panel/Title", "Panel/Boss1/Portrait", "Panel/Boss1/Wanted", "Panel/Boss3",
        "Panel/CloseButton"}},
      {"Hud",
       "UI_GameScore",
       [](ScreenCaptureTest& t) { t.Run(); },
       {"NormalProgress/Bar", "NormalProgress/Bar/Cup2", "ScoreAnim/ScoreBlock/Score",
        "ScoreAnim/ScoreBlock/CoinProgress", "PauseButton"}},
      {"HudOnABossLevel",
       "UI_GameScore",
       [](ScreenCaptureTest& t) {
         // Must come before Run(), so the level already counts as a boss level when the run
         // starts.
         GameSetting_V11::Instance()->bossLevel.push_back(1);  // the placed level counts as one
         t.Run();
       },
       {"BossProgress/Health", "BossProgress/BossPanel", "ScoreAnim/ScoreBlock/Score",
        "PauseButton"}},
      {"HudPaused",
       "UI_GameScore",
       [](ScreenCaptureTest& t) { t.PausedRun(); },
       {"GamePause/Panel", "GamePause/Panel/Title", "GamePause/Panel/ContinueButton"}},
      {"ReviveOffer",
       "UI_Revive",
       [](ScreenCaptureTest& t) { t.Failed(); },
       {"Title", "Icon", "SongName", "ContinueButton", "SkipButton", "CloseButton"}},
      {"Result",
       "UI_GameFinish",
       [](ScreenCaptureTest& t) { t.Finished(); },
       {"Title", "Balance/Count", "Stars/Cup1", "Stars/Cup3", "LuckDraw/Zones/Zone2",
        "LuckDraw/Pointer", "AdButton", "Money/Payout", "Next"}},
      {"SkinOffer",
       "UI_ShopAds",
       [](ScreenCaptureTest& t) { t.Popup("UI_ShopAds"); },
       {"Title", "Icon", "ADButton"}},
      {"CoinAds",
       "UI_CoinAds",
       [](ScreenCaptureTest& t) { t.Popup("UI_CoinAds"); },
       {"Title", "Pile", "CoinText", "ClickButton", "CloseButton"}},
      {"CoinOverlay",
       "UI_CoinAnim",
       [](ScreenCaptureTest& t) { t.CoinReward(); },
       {"MoneyGroup", "MoneyGroup/Money"}},
  };
}

// Adds the row parameter to a fixture that already derives from testing::Test; TestWithParam would
// bring in a second Test base.
class ScreenElementsTest : public ScreenCaptureTest, public testing::WithParamInterface<Row> {};

TEST_P(ScreenElementsTest, EachMainElementIsDrawnInItsRect) {
  const Row& row = GetParam();
  row.bringUp(*this);
  // A failed ASSERT in a bring-up method returns from that method only, so this check is what
  // stops the case when the screen did not come up.
  ASSERT_TRUE(UIHelper::IsShow(row.view)) << Joined();
  const uint32_t id = ViewID::GetViewID(row.view);
  // Goes through the manager interface, so a row needs only the screen's name and not its view
  // type.
  H_UIFramework::IViewManager* manager = H_UIFramework::UIManager::Instance().managerDic[id];
  ASSERT_NE(manager, nullptr);
  H_UIFramework::ViewBase* view = manager->GetView(id);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(testing_support::IsBlank(testing_support::CaptureScreen()));
  for (const char* path : row.elements) {
    // Names the path in each failure message, as the checks below are the same for all elements.
    SCOPED_TRACE(path);
    engine::Transform* element = view->transform()->Find(path);
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->gameObject()->activeInHierarchy());
    const testing_support::Ink ink = testing_support::InkOf(*element->gameObject());
    ASSERT_GT(ink.area, 0) << "off the screen";
    // Labels cover only part of their rect with glyphs; panels and bars most of it.
    EXPECT_GE(ink.changed, std::max(24, ink.area / 100)) << ink.changed << " of " << ink.area;
  }
}

// Names the cases after their rows, ending in /Lobby instead of /0, so adding or moving a row does
// not rename the others.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenElementsTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
}  // namespace cold_start_test
