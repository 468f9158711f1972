/*
 * Runs app-open ads beside a started run core and checks when one is shown, at launch or on return
 * from the background, what holds it back and how failed loads are retried. Start prepares the
 * launch preference, brings up the core and then the ad side, and the launch itself is already an
 * occasion for an ad. Load outcomes and settings that should affect it therefore have to be in
 * place before Start. Later occasions come from a simulated pause and return, and the SDK's call
 * record shows the outcome.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "framework/core/utils.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "services/ads/open_ad_manager.h"
#include "services/ads/zelk_data_manager.h"
#include "services/sdk/crash_report_keys.h"

namespace ads_test {
namespace {

// The app-open ads on a running run core (so ads are on), started with the ad side.
class OpenAdTest : public AdsTest {
 protected:
  OpenAdManager* Start(bool firstLaunch = true) {
    // Written before the ad side starts, because the launch load already meets the first occasion
    // and would be skipped as on a fresh install.
    if (!firstLaunch) engine::PlayerPrefs::SetInt(OpenAdManager::kFirstPref, 1);
    GameCore* core = engine::GameObject::New("GameCore")->AddComponent<GameCore>();
    core->StartCoroutine(core->Init_GameCore());
    StartAds();
    OpenAdManager* openAd = OpenAdManager::instance();
    EXPECT_NE(openAd, nullptr);
    return openAd;
  }
  void BackgroundAndReturn() {
    engine::Application::ReportPause(true);
    // A frame runs after each report, so that the pause and the return are handled one after the
    // other.
    Frames();
    engine::Application::ReportPause(false);
    Frames();
  }
  static size_t Shows() { return CallsNamed("Show_app_open").size(); }
};

TEST_F(OpenAdTest, TheFirstOccasionAfterInstallIsSkippedAndTheNextOneShows) {
  OpenAdManager* openAd = Start();
  EXPECT_TRUE(OpenAdManager::startLoadEnd());
  EXPECT_EQ(Shows(), 0u);  // the launch load met the first occasion
  // The skipped occasion has set the preference, so the return from the background below is no
  // longer the first one.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(OpenAdManager::kFirstPref, 0), 1);
  EXPECT_FALSE(openAd->isLaunchGame);
  BackgroundAndReturn();
  EXPECT_EQ(CallsNamed("Show_app_open"), Names{"Show_app_open open1"});
  EXPECT_EQ(FirebaseNamed("open_ads_request_success").size(), 0u);  // ThinkingData only
  Seconds(3);
  EXPECT_EQ(Tracked("open_ads_show_success"), Names{"open_ads_show_success {\"msg\":\"open1\"}"});
  EXPECT_EQ(CrashReportKeys::Keys().at("PauseStatus"), "False");
}

TEST_F(OpenAdTest, ALaterLaunchShowsTheLaunchAd) {
  Start(false);
  EXPECT_EQ(Shows(), 1u);
}

TEST_F(OpenAdTest, TheGateStaysClosedWhileAFullScreenAdHoldsItOrThePlayForbidsIt) {
  struct Case {
    std::string name;
    std::function<void(OpenAdManager*)> arrange;
    size_t shows;
  };
  const Case cases[] = {
      {"nothing", [](OpenAdManager*) {}, 1},
      {"run started",  // forbidden by the play's start; the return allows it again
       [](OpenAdManager* o) {
         HGameManager::Instance()->GameStart(nullptr);
         EXPECT_FALSE(o->canShow);
       },
       1},
      {"rewarded ad on screen",
       [this](OpenAdManager*) {
         policy->TryShowRewardAds("GetCoin", "Lobby", "", {}, {}, true);
         Frames();
       },
       0},
      {"ad older than four hours",
       [](OpenAdManager* o) { o->loadTime = engine::WallClock::UtcNow().AddSeconds(-4 * 3600); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    OpenAdManager* openAd = Start(false);
    Seconds(3);
    // Start(false) has already shown the launch ad, so only the shows and loads added after this
    // point count for the case.
    const size_t before = Shows();
    const size_t loads = CallsNamed("Load_app_open").size();
    c.arrange(openAd);
    BackgroundAndReturn();
    EXPECT_EQ(Shows() - before, c.shows);
    if (c.name == "ad older than four hours") {  // still ready in the SDK: no new load either
      EXPECT_EQ(CallsNamed("Load_app_open").size(), loads);
    }
  }
}

TEST_F(OpenAdTest, WithoutAppOpenAdsInTheSettingsThePolicysHoldsHaveNoEffect) {
  // With useOpenAd on, the 3600 s hold closes the gate; with it off, the hold is ignored and the
  // gate stays open. Setting CanShowOpenAd to false closes it in both cases.
  for (bool useOpenAd : {true, false}) {
    SCOPED_TRACE(useOpenAd);
    TearDown();
    SetUp();
    settings->useOpenAd = useOpenAd;
    OpenAdManager* openAd = Start(false);
    ZelkSdkController::Instance()->ZelkSdkData->useOpenAd = useOpenAd;
    ZelkGameLibs::Utils::SetOpenAdWaitTime(3600);
    EXPECT_EQ(openAd->CanShowOpenAd(), !useOpenAd);
    ZelkGameLibs::DataManager::set_CanShowOpenAd(false);
    EXPECT_FALSE(openAd->CanShowOpenAd());
  }
}

TEST_F(OpenAdTest, FailedLoadsRetryThreeTimesAtOnceThenAfterTenSeconds) {
  AdMediationSdk::SetDefaultLoad(AdFormat::AppOpen, AdLoadOutcome{false, 0, 204, "No Fill"});
  Start();
  Seconds(30);
  std::vector<double> times;
  for (const auto& c : AdMediationSdk::Calls())
    if (c.name == "Load_app_open") times.push_back(c.time);
  // Eight gaps need nine loads. Two gaps of 10 s and six of one frame take little more than 20 s,
  // within the 30 s that were run.
  ASSERT_GE(times.size(), 9u);
  // Each failure comes one frame after its load.
  const std::vector<double> gaps = {kDt, kDt, kDt, 10, kDt, kDt, kDt, 10};
  // The tolerance of one frame allows for a retry that falls on the neighbouring frame.
  for (size_t i = 0; i < gaps.size(); ++i)
    EXPECT_NEAR(times[i + 1] - times[i], gaps[i], kDt + 1e-3) << i;
  EXPECT_EQ(Tracked("open_ads_load_fail").front(),
            "open_ads_load_fail {\"msg\":\"open1\",\"Code\":204,\"Message\":\"No Fill\"}");
}

TEST_F(OpenAdTest, WithoutAnAppOpenUnitInTheSettingsNothingLoadsOrShows) {
  // Cleared in both places before Start, so that the launch load already finds no unit.
  settings->openAdUnitId = "";
  ZelkSdkController::Instance()->ZelkSdkData->openAdUnitId = "";
  OpenAdManager* openAd = Start(false);
  BackgroundAndReturn();
  EXPECT_EQ(CallsNamed("Load_app_open"), Names{});
  EXPECT_EQ(Shows(), 0u);
  EXPECT_FALSE(openAd->isReadyAD());
  EXPECT_TRUE(log->Contains("OpenAdManager: no openAdUnitId in \"ZelkSDKSettings\""));
}

}  // namespace
}  // namespace ads_test
