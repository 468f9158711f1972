/*
 * Drives the offer that follows a failed run through its three ways out: continuing the run,
 * closing the offer or skipping the level. A test sets the ad switch first, fails a run from the
 * cold start, taps a button, then waits for the screen and play state that the choice should lead
 * to. Continue and Skip hold the steps shared by an ads-off and an ads-on test.
 */
#include <gtest/gtest.h>

#include "screens/offers/ui_revive_screen.h"
#include "screens_fixture.h"
#include "support/analytics_probe.h"

namespace screens_test {
namespace {

class ReviveOfferTest : public ScreensTest {
 protected:
  static UI_ReviveView* Offer() { return UI_ReviveManager::Instance()->View(); }
  void Continue(bool ads);
  void Skip(bool ads);
  // Needs both conditions in the same frame: a hidden offer alone would not show that the run goes
  // on.
  bool Revived() {
    return RunUntil(
        [] { return !UIHelper::IsShow("UI_Revive") && Core()->playState() == PlayState::ePlaying; },
        6);
  }
};

TEST_F(ReviveOfferTest, AFailOffersTheReviveWithTheFailedSongShown) {
  Ads(false);
  FailRun();
  EXPECT_EQ(Core()->playState(), PlayState::eFaild);
  const auto song = Core()->currentAuidoItem();
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(Offer()->disName->text(), song->disName);
  EXPECT_EQ(Offer()->volName->text(), song->Vol);
}

// Continue revives at once while ads are off, and after the rewarded ad while they are on.
void ReviveOfferTest::Continue(bool ads) {
  Ads(ads);
  FailRun();
  // Taken before the tap, since only the difference counts: one more rewarded show with ads on,
  // none with ads off.
  const int shows = RewardedShows();
  Tap(Offer()->ContinueButton.get());
  // Tap runs only 0.1 seconds of frames, too few for the ad to end, so the offer must still be
  // open here.
  if (ads) {
    EXPECT_TRUE(UIHelper::IsShow("UI_Revive")) << "revived before the ad ended";
  }
  EXPECT_TRUE(Revived()) << Joined();
  EXPECT_EQ(RewardedShows() - shows, ads ? 1 : 0);
  EXPECT_TRUE(Scoreboard::revived());
}
TEST_F(ReviveOfferTest, ContinueRevivesTheRunAtOnceWhileAdsAreOff) { Continue(false); }
TEST_F(ReviveOfferTest, ContinueRevivesTheRunAfterTheRewardedAd) { Continue(true); }

TEST_F(ReviveOfferTest, NoRewardedAdToShowLeavesTheOfferOpenWithTheFailureToast) {
  using engine::AdMediationSdk;
  // Scripted before the cold start in FailRun, so a rewarded load begun on the way to the fail is
  // refused too.
  AdMediationSdk::SetDefaultLoad(engine::AdFormat::Rewarded, engine::AdLoadOutcome{false});
  Ads(true);
  FailRun();
  // The comparison below is exact in content and order, so toasts from before the tap must not be
  // in the list.
  toasts.clear();
  Tap(Offer()->ContinueButton.get());
  RunFor(3, kDt);
  EXPECT_EQ(toasts, (std::vector<std::string>{"Ad Error", "error"}));
  EXPECT_TRUE(UIHelper::IsShow("UI_Revive"));
  EXPECT_EQ(Core()->playState(), PlayState::eFaild);
  // The player may choose again: now an ad loads and plays out.
  AdMediationSdk::SetDefaultLoad(engine::AdFormat::Rewarded, engine::AdLoadOutcome{});
  Tap(Offer()->ContinueButton.get());
  EXPECT_TRUE(Revived()) << Joined();
}

TEST_F(ReviveOfferTest, CloseEndsTheRunBrokenAndTheLobbyReopensOverTheSameSong) {
  Ads(false);
  FailRun();
  // Song and level are read before the tap, as both must come out unchanged, whereas Skip expects
  // level + 1.
  const auto song = Core()->currentAuidoItem();
  const int level = HGameManager::currentLevel();
  Tap(Offer()->CloseButton.get());
  EXPECT_FALSE(UIHelper::IsShow("UI_Revive"));
  EXPECT_FALSE(UIHelper::IsShow("UI_GameScore"));
  EXPECT_TRUE(Scoreboard::breakGame());
  ASSERT_TRUE(BackInTheLobby()) << Joined();
  EXPECT_FALSE(UIHelper::IsShow("UI_GameFinish"));
  EXPECT_EQ(Core()->currentAuidoItem(), song);
  EXPECT_EQ(HGameManager::currentLevel(), level);
}

// Skip goes on to the next level at once while ads are off (no skip event), after the ad while
// they are on; the lobby reopens over the next level's song.
void ReviveOfferTest::Skip(bool ads) {
  Ads(ads);
  FailRun();
  const int level = HGameManager::currentLevel();
  // Cleared after the fail, so a skip event found at the end can only come from this tap.
  testing_support::ClearTracked();
  Tap(Offer()->SkipButton.get());
  ASSERT_TRUE(BackInTheLobby()) << Joined();
  EXPECT_FALSE(UIHelper::IsShow("UI_Revive"));
  EXPECT_EQ(HGameManager::currentLevel(), level + 1);
  EXPECT_EQ(Core()->currentAuidoItem(), SongManager::GetSongItemByLevel(level + 1));
  EXPECT_EQ(Core()->playState(), PlayState::eNon);
  EXPECT_EQ(testing_support::LastTracked("revive_Skip") != nullptr, ads);
}
TEST_F(ReviveOfferTest, SkipAtOnceWhileAdsAreOffGoesOnToTheNextLevel) { Skip(false); }
TEST_F(ReviveOfferTest, SkipAfterTheRewardedAdGoesOnToTheNextLevel) { Skip(true); }

}  // namespace
}  // namespace screens_test
