/*
 * Drives the ads policy's rewarded and interstitial requests against a scripted mediation SDK in
 * simulated time, and checks the launch limits, the spacing, the waiting, the retries, the choice
 * of unit and the reported events. A test scripts load and show outcomes, makes a request,
 * advances time and then reads the callbacks, the SDK's call record and the tracked events. An
 * outcome has to be scripted before the load or show it is meant for. Loops over cases rebuild the
 * whole world for each case, so scripting and handlers have to follow that restart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads_fixture.h"
#include "engine/app/file_io.h"
#include "engine/app/player_prefs.h"
#include "engine/platform/device_journal.h"
#include "services/ads/zelk_data_manager.h"
#include "services/analytics/data_manager.h"

namespace ads_test {
namespace {

class AdsManagerTest : public AdsTest {
 protected:
  // Has to outlive the request, because the failure callback keeps a reference to it and may run
  // later, while the test advances time.
  struct Answer {
    int failed = 0;
    std::string error;
  };
  // A rewarded request as game code makes it, counting the failure callback's answers.
  void RequestReward(Answer& answer, float wait = 2) {
    // The wait is captured by value, as the hook stays in the policy after this method has
    // returned. Each request replaces the hook of the one before.
    policy->m_onAdWatingWnd = H_ActionR<float>([wait] { return wait; });
    policy->TryShowRewardAds("GetCoin", "Lobby", "",
                             H_Action<std::string>([&answer](std::string e) {
                               // Counting instead of setting a flag makes a second answer to the
                               // same request visible.
                               ++answer.failed;
                               answer.error = e;
                             }),
                             {}, true);
  }
  // An interstitial request; "finish" or "failed" once it answered.
  std::string RequestInterstitial(const std::string& page = "Lobby") {
    // Stays "none" if neither callback runs. Both callbacks refer to this local, so the answer has
    // to come before ShowInterstitialVideo returns.
    std::string result = "none";
    policy->ShowInterstitialVideo("ShowInts", page, "",
                                  H_Action<>([&result] { result = "finish"; }),
                                  H_Action<>([&result] { result = "failed"; }), false);
    return result;
  }
};

TEST_F(AdsManagerTest,
       ThirtyOneRewardedAdsCompleteInALaunchAndTheThirtySecondOnlyRaisesTheFailEvents) {
  StartAds();
  int closes = 0, upperLimit = 0, fails = 0;
  policy->m_onDayAdvCountUpperlimit += H_Action<>([&] { ++upperLimit; });
  policy->m_onRewardAdFail += H_Action<>([&] { ++fails; });
  Answer answer;
  for (int i = 0; i < 31; ++i) {
    // A handler is added for each request, yet 31 closes are expected in total, because a
    // completed close leaves no handler behind. If they stayed registered, the sum would be 1 + 2
    // + ... + 31 = 496.
    policy->m_onRewardAdDidClose += H_Action<>([&] { ++closes; });
    RequestReward(answer);
    Seconds(4);
  }
  EXPECT_EQ(closes, 31);
  EXPECT_EQ(DataManager::DayAdvCount(), 31);
  // Taken before the 32nd request, so that the comparison at the end shows that this request put
  // no ad on screen.
  const size_t shows = CallsNamed("Show_rewarded").size();
  RequestReward(answer);
  Seconds(4);
  EXPECT_EQ(upperLimit, 1);
  EXPECT_EQ(fails, 1);
  // The request ends in the upper limit and fail events alone, so a caller that relies on its own
  // callback hears nothing at the limit.
  EXPECT_EQ(answer.failed, 0);  // the request's own failure callback is never told
  EXPECT_EQ(CallsNamed("Show_rewarded").size(), shows);

  // A new launch counts from 0 again.
  RestartWorld();
  EXPECT_EQ(DataManager::DayAdvCount(), 0);
}

TEST_F(AdsManagerTest, TwentyOneInterstitialsShowInALaunchAndTheTwentySecondFailsAtOnce) {
  StartAds(false);
  for (int i = 0; i < 21; ++i) {
    ASSERT_EQ(RequestInterstitial(), "finish") << "request " << i + 1;
    Seconds(21);  // closed after 2 s, reloaded, past the spacing
  }
  EXPECT_EQ(DataManager::DayAdiCount(), 21);
  EXPECT_EQ(RequestInterstitial(), "failed");
  // The log text speaks of more than 20 shows. The 21st request still meets a count of 20 and
  // passes, while the 22nd meets 21 and is refused.
  EXPECT_TRUE(log->Contains("插屏展示大于20次，不展示"));
  EXPECT_EQ(CallsNamed("Show_interstitial").size(), 21u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("total_adi_show", 0), 21);
}

TEST_F(AdsManagerTest, InterstitialsAreSpacedByTwentySecondsFromTheLastShow) {
  struct Case {
    double gap;
    std::string second;
  };
  // The limit itself is allowed: 19 s after the show the request is refused, at 20 s it is
  // accepted.
  for (const Case& c : {Case{19, "failed"}, Case{20, "finish"}}) {
    SCOPED_TRACE(c.gap);
    TearDown();
    SetUp();
    StartAds(false);
    ASSERT_EQ(RequestInterstitial(), "finish");
    Seconds(c.gap);
    // Drops what the first show tracked, so that the count below belongs to the second request
    // alone.
    testing_support::ClearTracked();
    EXPECT_EQ(RequestInterstitial(), c.second);
    EXPECT_EQ(Tracked("adi_show_timelimit").size(), c.second == "failed" ? 1u : 0u);
  }
}

TEST_F(AdsManagerTest, ARewardedAdStillLoadingIsWaitedForUpToTheWaitTime) {
  struct Case {
    double loadDelay;
    bool shown;
  };
  // With a wait of 2 s, a load of 1.5 s still leads to a show. One of 2.75 s comes too late and
  // leads to one "error" answer and one not-ready event.
  for (const Case& c : {Case{1.5, true}, Case{2.75, false}}) {
    SCOPED_TRACE(c.loadDelay);
    TearDown();
    SetUp();
    StartAds();
    // Whatever the start-up loaded is gone: the next load answers after the delay.
    AdMediationSdk::SetDefaultLoad(AdFormat::Rewarded, AdLoadOutcome{true, c.loadDelay});
    // Showing the loaded ad straight through the SDK uses it up without a request to the policy,
    // so the request below finds none ready.
    CutNetwork();  // no reload after this close
    AdMediationSdk::ShowAd(AdFormat::Rewarded, "reward");
    Seconds(3);
    int notReady = 0;
    policy->m_onAdNotReady += H_Action<>([&] { ++notReady; });
    Answer answer;
    RequestReward(answer, 2);
    Seconds(2.5);
    const std::string code = c.shown ? "ad_available" : "ad_not_available";
    EXPECT_EQ(FirebaseNamed("gt_ad_send").back(),
              "gt_ad_send {\"adType\":\"UnlockSong_OType2\",\"ad_type\":\"adv\",\"ad_code\":\"" +
                  code + "\",\"u\":0}");
    EXPECT_EQ(answer.failed, c.shown ? 0 : 1);
    EXPECT_EQ(answer.error, c.shown ? "" : "error");
    EXPECT_EQ(notReady, c.shown ? 0 : 1);
  }
}

TEST_F(AdsManagerTest, FailedLoadsRetryAfterGrowingDelaysThenAtOnceThenFromTwoAgain) {
  // Set as the default and not queued, so that the retries fail as well as the first load.
  AdMediationSdk::SetDefaultLoad(AdFormat::Rewarded, AdLoadOutcome{false, 0});
  StartAds();
  int failures = 0;
  policy->m_onRewardAdFail += H_Action<>([&] { ++failures; });
  // The delays checked below add up to 2 + 4 + 8 + 16 + 32 + 64 + 0 + 2 = 128 s, so 200 s leaves
  // room for all of them and the frames between.
  Seconds(200);
  std::vector<double> times;
  for (const auto& c : AdMediationSdk::Calls())
    if (c.name == "Load_rewarded") times.push_back(c.time);
  // Eight delays need nine load times. Stopping here on fewer keeps times[i + 1] within the
  // vector.
  ASSERT_GE(times.size(), 9u);
  // Each failure is answered one frame after its load; the retry waits on from there.
  const std::vector<double> delays = {2, 4, 8, 16, 32, 64, 0, 2};
  for (size_t i = 0; i < delays.size(); ++i)
    EXPECT_NEAR(times[i + 1] - times[i] - kDt, delays[i], 1e-3) << "retry " << i + 1;
  // Each failure also runs the rewarded failure handling.
  EXPECT_GE(failures, 8);
}

TEST_F(AdsManagerTest, TheInterstitialUnitFollowsThePageWhenBothUnitsAreInUse) {
  struct Case {
    bool doubleUnits;
    std::string page;
    bool firstReady, secondReady;
    std::string shown;  // "" when nothing is shown
  };
  // With both units in use, SettlementWnd prefers inter1 and Lobby prefers inter2, and the other
  // unit stands in when the preferred one is not ready. With a single unit a ready inter2 does not
  // help: the SettlementWnd row with only inter2 ready shows nothing.
  const Case cases[] = {
      {true, "SettlementWnd", true, true, "inter1"},
      {true, "SettlementWnd", false, true, "inter2"},
      {true, "Lobby", true, true, "inter2"},
      {true, "Lobby", true, false, "inter1"},
      {false, "Lobby", true, true, "inter1"},
      {false, "SettlementWnd", false, true, ""},
      {true, "Lobby", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page + (c.doubleUnits ? " double" : " single") + " ready " +
                 std::to_string(c.firstReady) + std::to_string(c.secondReady));
    TearDown();
    SetUp();
    // The order matters: the start-up loads fail and the network is cut before loads are allowed
    // to succeed. Readiness then comes from the Preload calls alone. Otherwise a start-up load or
    // a retry could fill a unit that the case wants empty.
    AdMediationSdk::SetDefaultLoad(AdFormat::Interstitial, AdLoadOutcome{false, 0});
    StartAds(c.doubleUnits);
    CutNetwork();
    AdMediationSdk::SetDefaultLoad(AdFormat::Interstitial, AdLoadOutcome{true, 0});
    if (c.firstReady) Preload(AdFormat::Interstitial, "inter1");
    if (c.secondReady) Preload(AdFormat::Interstitial, "inter2");
    const std::string result = RequestInterstitial(c.page);
    EXPECT_EQ(result, c.shown.empty() ? "failed" : "finish");
    EXPECT_EQ(CallsNamed("Show_interstitial"),
              c.shown.empty() ? Names{} : Names{"Show_interstitial " + c.shown});
  }
}

TEST_F(AdsManagerTest, ARewardedAdClosedBeforeItsRewardGrantsNothingButIsStillReported) {
  AdMediationSdk::SetDefaultShow(AdFormat::Rewarded, AdShowOutcome{AdShowOutcome::Kind::Skip});
  StartAds();
  int closes = 0, noComplete = 0;
  policy->m_onRewardAdDidClose += H_Action<>([&] { ++closes; });
  policy->m_onRewardAdNoCompleteClose += H_Action<>([&] { ++noComplete; });
  Answer answer;
  RequestReward(answer);
  Seconds(4);
  // A close without the reward runs the no-complete handlers in place of the close handlers and
  // leaves the launch's count at 0.
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(noComplete, 1);
  EXPECT_EQ(DataManager::DayAdvCount(), 0);
  // The keys "ad_position_type " and "result " end in a space. It is part of the reported name, so
  // trimming it here would break the match.
  EXPECT_EQ(FirebaseNamed("gt_ad_show_end"),
            Names{"gt_ad_show_end {\"ad_type\":\"adv\",\"ad_position\":\"Lobby\","
                  "\"ad_position_type \":\"\",\"result \":\"skip\",\"u\":0}"});
  EXPECT_EQ(Tracked("adv_show_success"),
            Names{"adv_show_success {\"adType\":\"GetCoin\",\"page\":\"Lobby\","
                  "\"ad_event_situation\":\"\",\"ad_id\":\"reward\"}"});
  // The show, to AppsFlyer too ("gt_ad_show"), and the tracked show success.
  EXPECT_EQ(AppsFlyer(), (Names{"gt_ad_show", "adv_show_success"}));
}

TEST_F(AdsManagerTest, TheAdPlayStateFollowsARewardedAdFrameByFrame) {
  StartAds();
  std::vector<AdPlayState> seen;
  // Notes a state only when it differs from the last one, so the result does not depend on how
  // many frames each state lasts.
  auto note = [&] {
    if (seen.empty() || seen.back() != policy->mAdPlayState) seen.push_back(policy->mAdPlayState);
  };
  // Seen right after the wrapper's handling of the display and the close, and between frames.
  using UnitInfo = engine::Delegate<void(const std::string&, const engine::AdInfo&)>;
  // Added after StartAds to run behind the wrapper's own handlers. Looking only between frames
  // could miss a state that is replaced within the same frame.
  AdMediationSdk::Callbacks(AdFormat::Rewarded).displayed +=
      UnitInfo([&](const std::string&, const engine::AdInfo&) { note(); });
  AdMediationSdk::Callbacks(AdFormat::Rewarded).hidden +=
      UnitInfo([&](const std::string&, const engine::AdInfo&) { note(); });
  Answer answer;
  note();
  RequestReward(answer);
  for (int i = 0; i < 16; ++i) {
    Frames();
    note();
  }
  EXPECT_EQ(seen,
            (std::vector<AdPlayState>{AdPlayState::NONE, AdPlayState::Load, AdPlayState::PLAY,
                                      AdPlayState::GIVEN, AdPlayState::CLOSE, AdPlayState::NONE}));
}

// An interstitial shown as a screen opens may still be on its way (shown, displayed, closed)
// while the player starts a rewarded ad there: its events must not cost the reward.
TEST_F(AdsManagerTest, AnInterstitialsEventsDuringARewardedAdLeaveItsRewardPaid) {
  struct Case {
    const char* name;
    double interstitialAt;  // seconds before (-) or after (+) the rewarded request
    AdShowOutcome interstitial;
  };
  // Times count from the rewarded request, whose reward comes at 1 s and whose close comes at 2.25
  // s. The first interstitial closes at -0.5 + 2 = 1.5 s, between the two. The second displays at
  // -0.5 + 1.75 = 1.25 s, just after the reward. The third is shown at 1.5 s and closes at 1.5 + 4
  // = 5.5 s, long after the rewarded ad.
  const Case cases[] = {
      {"closes after the reward, before the rewarded close", -0.5,
       AdShowOutcome{AdShowOutcome::Kind::Complete, 0, false, 1, 2}},
      {"displays late, after the reward", -0.5,
       AdShowOutcome{AdShowOutcome::Kind::Complete, 1.75, false, 1, 4}},
      {"shown after the reward, closed after the rewarded ad", 1.5,
       AdShowOutcome{AdShowOutcome::Kind::Complete, 0, false, 1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartAds(false);
    AdMediationSdk::QueueShow(AdFormat::Interstitial, c.interstitial);
    // Displayed at once, rewarded after 1 s, closed after 2.25 s.
    AdMediationSdk::QueueShow(AdFormat::Rewarded,
                              AdShowOutcome{AdShowOutcome::Kind::Complete, 0, false, 1, 2.25});
    int closes = 0, noComplete = 0;
    policy->m_onRewardAdDidClose += H_Action<>([&] { ++closes; });
    policy->m_onRewardAdNoCompleteClose += H_Action<>([&] { ++noComplete; });
    Answer answer;
    if (c.interstitialAt < 0) {
      ASSERT_EQ(RequestInterstitial("SettlementWnd"), "finish");
      Seconds(-c.interstitialAt);
      RequestReward(answer);
    } else {
      RequestReward(answer);
      Seconds(c.interstitialAt);
      ASSERT_EQ(RequestInterstitial("SettlementWnd"), "finish");
    }
    Seconds(6);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(noComplete, 0);
    EXPECT_EQ(DataManager::DayAdvCount(), 1);
    EXPECT_EQ(DataManager::DayAdiCount(), 1);
    const Names ends = FirebaseNamed("gt_ad_show_end");
    // Two ads have closed, but a single end event is expected, and its result has to be "success".
    // The size check also guards the access to ends[0].
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NE(ends[0].find("\"result \":\"success\""), std::string::npos) << ends[0];
    EXPECT_EQ(policy->mAdPlayState, AdPlayState::NONE);
  }
}

TEST_F(AdsManagerTest, AFullScreenAdHoldsTheAppOpenGateUntilItCloses) {
  StartAds(false);
  Answer answer;
  RequestReward(answer);
  EXPECT_FALSE(ZelkGameLibs::DataManager::CanShowOpenAd());
  // The hold also moves the last app-open time more than 3500 s into the future. After the close
  // it has to be back at or before the present, or the gate's time condition would outlast the ad.
  EXPECT_GT(ZelkGameLibs::DataManager::LastOpenAdTime(), engine::WallClock::Now().AddSeconds(3500));
  Seconds(3);
  EXPECT_TRUE(ZelkGameLibs::DataManager::CanShowOpenAd());
  EXPECT_LE(ZelkGameLibs::DataManager::LastOpenAdTime(), engine::WallClock::Now());
}

TEST_F(AdsManagerTest, AVipGetsTheRewardAtOnceAndNeitherInterstitialsNorTheBanner) {
  StartAds();
  std::vector<bool> told;
  policy->m_onShowBanner = H_Action<bool>([&](bool shown) { told.push_back(shown); });
  int closes = 0;
  policy->m_onRewardAdDidClose += H_Action<>([&] { ++closes; });
  DataManager::set_IsVIP(true);
  policy->ShowBanner();
  EXPECT_EQ(RequestInterstitial(), "failed");
  Answer answer;
  RequestReward(answer);
  // The reward arrives within the request, before any frame has run. The four seconds that follow
  // must not bring a second one.
  EXPECT_EQ(closes, 1);
  Seconds(4);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(CallsNamed("Show").empty());
  EXPECT_TRUE(told.empty());

  // Once the status is gone, the same banner calls reach the SDK, and the hook hears true for the
  // show and false for the hide.
  DataManager::set_IsVIP(false);
  policy->ShowBanner();
  policy->HideBanner();
  EXPECT_EQ(CallsNamed("ShowBanner"), Names{"ShowBanner banner"});
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  EXPECT_EQ(network->bannerStatus, AdNetwork::BANNER_STATUS::HIDE);
}

TEST_F(AdsManagerTest, StartingTheSdkTwiceLogsAnErrorAndTheKeyIsNeverWrittenOut) {
  StartAds();
  network->init();
  EXPECT_TRUE(log->Contains("AdMax: the ad SDK is already initialised"));
  int inits = 0;
  for (const auto& c : AdMediationSdk::Calls()) inits += c.name == "InitializeSdk";
  EXPECT_EQ(inits, 1);
  // Opened before the journal is read, so that the search for the key also covers what this call
  // leaves there.
  network->showDebugView();
  const std::string journal =
      engine::ReadWholeFile(engine::DeviceJournal::PathOf(AdMediationSdk::kJournalFile))
          .value_or("");
  // An unreadable journal is taken as empty text, in which the key would be missing anyway.
  // Finding the InitializeSdk entry first gives the next check its meaning.
  EXPECT_NE(journal.find("\"call\":\"InitializeSdk\""), std::string::npos);
  EXPECT_EQ(journal.find("secret-sdk-key-1234"), std::string::npos);
  EXPECT_FALSE(log->Contains("secret-sdk-key-1234"));
}

}  // namespace
}  // namespace ads_test
