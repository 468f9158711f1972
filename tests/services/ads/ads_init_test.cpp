/*
 * Starts the ad side on a scriptable mediation SDK and reads that SDK's call record back, once for
 * the timing of the start-up loads and once for how scripted load and show failures are tracked.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace ads_test {
namespace {

using AdsInitTest = AdsTest;

// Gives the time of the earliest recorded call of that name. Without such a call it gives -1,
// which fails the lower bound checked below.
double FirstCallTime(const std::string& name) {
  for (const auto& c : AdMediationSdk::Calls())
    if (c.name == name) return c.time;
  return -1;
}

TEST_F(AdsInitTest, TheFirstFullScreenLoadsWaitForTheAppOpenAdsFirstLoadOrTenSeconds) {
  struct Case {
    double appOpenLoad;  // seconds the app-open ad's first load takes
    double from, to;     // when the first interstitial load comes
  };
  // An app-open load of 0.5 s lets the first interstitial load come between 1.5 and 3.5 s. One of
  // 60 s outlasts the ten second limit, so the load comes between 11 and 12.5 s.
  for (const Case& c : {Case{0.5, 1.5, 3.5}, Case{60, 11, 12.5}}) {
    SCOPED_TRACE(c.appOpenLoad);
    TearDown();
    SetUp();
    AdMediationSdk::SetDefaultLoad(AdFormat::AppOpen, AdLoadOutcome{true, c.appOpenLoad});
    StartAdSide(*world, true, kDt, true);
    Seconds(15);
    const double first = FirstCallTime("Load_interstitial");
    EXPECT_GE(first, c.from);
    EXPECT_LE(first, c.to);
    EXPECT_EQ(FirstCallTime("Load_rewarded"), first);
  }
}

TEST_F(AdsInitTest, TheSdksLoadAndDisplayFailuresAreTrackedWithTheUnitAndTheError) {
  AdMediationSdk::QueueLoad(AdFormat::Interstitial, AdLoadOutcome{false, 0, 204, "No Fill"});
  AdMediationSdk::QueueShow(AdFormat::Rewarded, AdShowOutcome{AdShowOutcome::Kind::DisplayFail, 0,
                                                              false, 1, 2, 0, -23, "Closed"});
  AdSide side = StartAdSide(*world, false, kDt, true);
  Seconds(14);
  AdMediationSdk::ShowAd(AdFormat::Rewarded, "reward");
  Frames(2);
  EXPECT_EQ(Tracked("adi_load_fail"),
            Names{"adi_load_fail {\"msg\":\"inter1\",\"Code\":204,\"Message\":\"No Fill\"}"});
  EXPECT_EQ(Tracked("adv_show_fail"),
            Names{"adv_show_fail {\"msg\":\"reward\",\"Code\":-23,\"Message\":\"Closed\"}"});
  EXPECT_EQ(side.policy->mAdPlayState, AdPlayState::NONE);  // failed, then reset the next frame
}

}  // namespace
}  // namespace ads_test
