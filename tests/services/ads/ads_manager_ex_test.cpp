#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "reward_fixture.h"
#include "services/ads/ads_manager_ex.h"
#include "ui/framework/ui_manager.h"

namespace ads_test {
namespace {

// Game code's ad calls on the scriptable SDK, with the catalogue of the reward tests; the wait
// panel and toasts are noted as "wait", "unwait" and "tip <text>".
class AdsManagerExTest : public RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    UseSdkSettings(*world);
    using H_UIFramework::UIManager;
    UIManager::ShowWaitCallBack() +=
        H_Action<std::string>([this](std::string) { ui.push_back("wait"); });
    UIManager::HideWaitCallBack() += H_Action<>([this] { ui.push_back("unwait"); });
    UIManager::ShowTipCallBack() +=
        H_Action<std::string>([this](std::string t) { ui.push_back("tip " + t); });
    policy = StartAdSide(*world, true, kAdDt).policy;
  }
  static constexpr double kAdDt = 0.25;
  void Seconds(double s) { RunFor(s, kAdDt); }

  AdsManager* policy = nullptr;
  Names ui;
};

TEST_F(AdsManagerExTest, AMissingAdFailsWithATipAndALaterAdGrantsOnlyItsOwnPurposeOnce) {
  // The ready ad is used up; the next load fills only after the 2 s wait.
  engine::DeviceNetwork::set_internetReachability(engine::NetworkReachability::NotReachable);
  AdMediationSdk::ShowAd(AdFormat::Rewarded, "reward");
  Seconds(3);
  AdMediationSdk::QueueLoad(AdFormat::Rewarded, AdLoadOutcome{true, 5});
  reward->seen.clear();
  ui.clear();
  Names failures;
  AdsManagerEX::TryShowRewardAds(
      policy, AdType::UnlockSong,
      H_Action<std::string>([&](std::string e) { failures.push_back(e); }), Song("Beta"));
  Seconds(3);
  EXPECT_EQ(failures, Names{"error"});
  EXPECT_EQ(ui, (Names{"wait", "unwait", "tip Ad Error"}));
  Seconds(3);  // the late load arrives
  const int beforeCoins = HGameManager::GameCoin();
  AdsManagerEX::TryShowRewardAds(policy, AdType::GetCoin);
  Seconds(4);
  EXPECT_EQ(HGameManager::GameCoin(), beforeCoins + 1200);
  EXPECT_FALSE(SongManager::GetSongState(Song("Beta"))->has);
  EXPECT_EQ(reward->seen, (Names{"CoinAdsSuccess", "OnRewardVideoPlayFinish:GetCoin"}));
  // The dispatcher was registered once per request and removed after the completed close.
  EXPECT_TRUE(policy->m_onRewardAdDidClose.empty());
}

TEST_F(AdsManagerExTest, TheFinishNotificationCarriesTheVerySourceTheScreenPassed) {
  SongManager::SongItemPtr song = Song("Hot");
  AdsManagerEX::TryShowRewardAds(policy, AdType::UnlockSong_OType1, {}, song);
  Seconds(4);
  AdsManagerEX::TryShowRewardAds(policy, AdType::LuckDraw);
  Seconds(4);
  ASSERT_EQ(reward->sources.size(), 2u);
  EXPECT_EQ(std::any_cast<SongManager::SongItemPtr>(reward->sources[0]).get(), song.get());
  EXPECT_FALSE(reward->sources[1].has_value());
  EXPECT_TRUE(SongManager::GetSongState(song)->has);
}

TEST_F(AdsManagerExTest, AnInterstitialRequestAnswersAtOnceWhetherShownOrRefused) {
  Names answers;
  auto ask = [&] {
    AdsManagerEX::ShowInterstitialVideoWithPage(policy, AdType::ShowInts, "SettlementWnd",
                                                H_Action<>([&] { answers.push_back("finish"); }),
                                                H_Action<>([&] { answers.push_back("failed"); }));
  };
  ask();  // shown: the game goes on while it is on screen
  EXPECT_EQ(answers, Names{"finish"});
  EXPECT_FALSE(AdsManagerEX::failed());
  Seconds(5);
  ask();  // within the spacing: refused
  EXPECT_EQ(answers, (Names{"finish", "failed"}));
  EXPECT_TRUE(AdsManagerEX::failed());
  EXPECT_EQ(CallsNamed("Show_interstitial"), Names{"Show_interstitial inter1"});
  // Without a policy (no SDK root) the request fails at once too.
  AdsManagerEX::ShowInterstitialVideo(nullptr, AdType::ShowInts,
                                      H_Action<>([&] { answers.push_back("finish"); }),
                                      H_Action<>([&] { answers.push_back("failed"); }));
  EXPECT_EQ(answers.back(), "failed");
}

}  // namespace
}  // namespace ads_test
