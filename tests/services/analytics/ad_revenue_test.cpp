#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/app/player_prefs.h"
#include "engine/platform/ad_mediation_sdk.h"
#include "services/ads/ads_fixture.h"
#include "services/analytics/firebase_analytics_sink.h"
#include "services/analytics/virada.h"
#include "services/sdk/firebase_sdk_mgr.h"

namespace services_test {
namespace {

using engine::AdFormat;
using engine::AdMediationSdk;
using engine::AdShowOutcome;

// The impressions of the scriptable ad SDK reach the revenue events through the ad wrapper.
class AdRevenueTest : public ads_test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::App().platform = engine::RuntimePlatform::Android;
    engine::GameObject::New("Firebase")->AddComponent<FirebaseSDKMgr>();
    StartAds();
  }
  // Shows one ad of the format with the scripted outcome and runs until it has closed and
  // loaded again.
  void ShowOne(AdFormat format, const std::string& unit, AdShowOutcome outcome) {
    AdMediationSdk::QueueShow(format, outcome);
    AdMediationSdk::ShowAd(format, unit);
    Seconds(4);
    if (!AdMediationSdk::IsAdReady(format, unit)) Preload(format, unit);
  }
  static std::string Saved005() { return engine::PlayerPrefs::GetString(Virada::kRevenue005Pref); }
  // "name value currency" of each revenue event Firebase was sent.
  static ads_test::Names RevenueEvents() {
    ads_test::Names out;
    for (const FirebaseEventRecord& e : FirebaseAnalyticsSink::Recorded().events) {
      if (e.name.rfind("Total_Ads_Revenue", 0) != 0) continue;
      std::string line = e.name;
      for (const FirebaseParameter& p : e.parameters) {
        if (const double* d = std::get_if<double>(&p.value)) line += " " + std::to_string(*d);
        if (const std::string* t = std::get_if<std::string>(&p.value)) line += " " + *t;
      }
      out.push_back(line);
    }
    return out;
  }
};

// Only an impression that paid counts: a shown interstitial, a rewarded ad that gave its
// reward; not a skipped rewarded ad nor an interstitial that failed to display.
TEST_F(AdRevenueTest, EachPaidImpressionIsCountedOnce) {
  struct Case {
    const char* name;
    AdFormat format;
    const char* unit;
    AdShowOutcome::Kind kind;
    const char* saved;  // the 0.05 accumulator afterwards
  };
  const Case cases[] = {
      {"interstitial shown", AdFormat::Interstitial, "inter1", AdShowOutcome::Kind::Complete,
       "0.004"},
      {"rewarded ad given", AdFormat::Rewarded, "reward", AdShowOutcome::Kind::Complete, "0.004"},
      {"rewarded ad skipped", AdFormat::Rewarded, "reward", AdShowOutcome::Kind::Skip, ""},
      {"interstitial failed", AdFormat::Interstitial, "inter1", AdShowOutcome::Kind::DisplayFail,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteKey(Virada::kRevenue005Pref);
    AdShowOutcome show;
    show.kind = c.kind;
    show.revenue = 0.004;
    ShowOne(c.format, c.unit, show);
    EXPECT_EQ(Saved005(), c.saved);
  }
}

// Three interstitials of 0.004 pass the 0.01 threshold on the third: one event with the sum,
// sent once Firebase is ready; the 0.05 accumulator keeps adding up.
TEST_F(AdRevenueTest, ShownInterstitialsAddUpToTheirThresholdEvent) {
  std::vector<std::string> saved;
  for (int i = 0; i < 3; ++i) {
    AdShowOutcome show;
    show.revenue = 0.004;
    ShowOne(AdFormat::Interstitial, "inter1", show);
    saved.push_back(Saved005());
  }
  Seconds(2);
  EXPECT_EQ(saved, (std::vector<std::string>{"0.004", "0.008", "0.012"}));
  EXPECT_EQ(engine::PlayerPrefs::GetString(Virada::kRevenue001Pref), "0");
  EXPECT_EQ(RevenueEvents(), ads_test::Names{"Total_Ads_Revenue_001 0.012000 USD"});
}

}  // namespace
}  // namespace services_test
