/*
 * Checks two windows whose Next button is held back for a time: the prize window after a finished
 * boss run, and the shop offer opened directly. Both tests step frames through the delay to see
 * the button hidden and then shown, and then tap it to check what closing leaves behind.
 */
#include <gtest/gtest.h>

#include "run/v11/game_setting_v11.h"
#include "screens/offers/ui_shop_ads_screen.h"
#include "screens/result/ui_game_finish_screen.h"
#include "screens/result/ui_game_finish_skin_progress_widget.h"
#include "screens/result/ui_game_finish_skin_window_widget.h"
#include "screens_fixture.h"
#include "support/analytics_probe.h"

namespace screens_test {
namespace {

class PrizeWindowTest : public ScreensTest {
 protected:
  static UI_GameFinishView* Result() { return UI_GameFinishManager::Instance()->View(); }
  template <class W>
  static W* Widget(const char* name) {
    return dynamic_cast<W*>(Result()->GetWidget(name));
  }
};

// A boss level finished with three counted boss finishes: the gem fills from 50 % to 100 %, the
// count becomes four, and the window presents the second gem; its Next only closes it.
TEST_F(PrizeWindowTest, ABossFinishFillsTheGemAndTheWindowsNextOnlyClosesIt) {
  Ads(false);
  ASSERT_TRUE(RunToLobby()) << Joined();
  // The current level becomes the only boss level, and the count is saved before the run finishes,
  // because finishing raises it from 3 to 4.
  GameSetting_V11::Instance()->bossLevel = {HGameManager::currentLevel()};
  HSave::SaveInt("BossLevelCount", 3, HSave::SaveType::eGameInfo);
  // The default -7 marks a value that was never saved, and the check after the tap reads with the
  // same default, so an unsaved character compares equal too.
  const int hero = HSave::LoadInt("DefaultCharacter", -7, HSave::SaveType::eGameInfo);
  FinishRun(0);
  auto* progress = Widget<UI_GameFinish_SkinProgress01_Widget>("SkinProgress01");
  auto* window = Widget<UI_GameFinish_SkinWindowWidget>("SkinWindow");
  ASSERT_NE(progress, nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(progress->isActive);
  EXPECT_TRUE(progress->inBoss);
  EXPECT_FLOAT_EQ(progress->hero01->fillAmount(), 0.5f);
  EXPECT_EQ(HSave::LoadInt("BossLevelCount", 0, HSave::SaveType::eGameInfo), 4);
  ASSERT_TRUE(RunUntil([window] { return window->isActive; }, progress->time + 1));
  EXPECT_FLOAT_EQ(progress->hero01->fillAmount(), 1);
  EXPECT_TRUE(window->bossCase());
  EXPECT_FALSE(window->nextButton->gameObject()->activeSelf()) << "held for the presentation";
  ASSERT_TRUE(RunUntil([window] { return window->nextButton->gameObject()->activeSelf(); },
                       UI_GameFinish_SkinWindowWidget::kBossPresentation + 0.5));
  // Cleared just before the tap, so a missing "Use_Skin" record speaks for the tap alone.
  testing_support::ClearTracked();
  Tap(window->nextButton.get());
  EXPECT_FALSE(window->isActive);
  EXPECT_EQ(HSave::LoadInt("DefaultCharacter", -7, HSave::SaveType::eGameInfo), hero);
  EXPECT_EQ(testing_support::LastTracked("Use_Skin"), nullptr);
}

class SkinOfferTest : public ScreensTest {
 protected:
  static UI_ShopAdsView* Offer() { return UI_ShopAdsManager::Instance()->View(); }
  static bool NextShown() { return Offer()->NextButton->gameObject()->activeSelf(); }
};

// Next shows 3 s after the latest opening; the second opening restarts the count.
TEST_F(SkinOfferTest, NextShowsThreeSecondsAfterTheLatestOpening) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  UIHelper::ShowView("UI_ShopAds", 2);
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_ShopAds"); }, 2));
  EXPECT_EQ(Offer()->currentid, 2);
  RunFor(2, kDt);
  EXPECT_FALSE(NextShown());
  UIHelper::ShowView("UI_ShopAds", 1);
  RunFor(0.1, kDt);
  EXPECT_EQ(Offer()->currentid, 1);
  // This ends at least 4.6 s after the first opening but only 2.6 s after the second: a count
  // still running from the first would already have shown Next. The last 0.5 s bring it to 3.1 s.
  RunFor(2.5, kDt);
  EXPECT_FALSE(NextShown());
  RunFor(0.5, kDt);
  EXPECT_TRUE(NextShown());
  Tap(Offer()->NextButton.get());
  EXPECT_FALSE(UIHelper::IsShow("UI_ShopAds"));
  EXPECT_FALSE(Offer()->registUpdate);
}

}  // namespace
}  // namespace screens_test
