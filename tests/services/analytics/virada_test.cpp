/*
 * Drives the ad-revenue accumulators and the country table of Virada through a simulated engine
 * world and reads the results back from recorded sinks and saved preferences. An impression adds
 * to two running totals kept in PlayerPrefs; passing 0.01 or 0.05 clears that total and sends an
 * event, and an anomalous amount goes to ThinkingData instead. Firebase events leave through a
 * queue that waits for readiness, so tests set up the Firebase component, report impressions, then
 * step frames before they look at the sinks. The table tests check which text replaces the current
 * table and what gets saved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/net/self_signed_tls_server.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "services/analytics/analytic_helper.h"
#include "services/analytics/apps_flyer_sink.h"
#include "services/analytics/firebase_analytics_sink.h"
#include "services/analytics/thinking_data_sink.h"
#include "services/analytics/virada.h"
#include "services/sdk/firebase_platform.h"
#include "services/sdk/firebase_sdk_mgr.h"
#include "services/sdk/zelk_sdk_controller.h"
#include "support/engine_fixture.h"

namespace services_test {
namespace {

using Names = std::vector<std::string>;

class ViradaTest : public testing_support::EngineTest {
 protected:
  static constexpr double kDt = 0.125;

  // Runs after the base set-up, which has to make the world first. RestartWorld does not come
  // through here, so tests that restart set the platform again themselves.
  void SetUp() override {
    EngineTest::SetUp();
    engine::App().platform = engine::RuntimePlatform::Android;
  }
  // The two frames let the component start and then ask for its dependency check. With hold the
  // question stays open until the test calls Answer.
  FirebaseSDKMgr* Firebase(bool hold) {
    FirebasePlatform::Recorded().holdAnswer = hold;
    auto* firebase = engine::GameObject::New("Firebase")->AddComponent<FirebaseSDKMgr>();
    Step(2, kDt);
    return firebase;
  }
  // The queue gives Firebase one event per frame, so the frame count must stay above the longest
  // expected list; the largest case here has four events.
  void Drain() { Step(12, kDt); }

  // "name value" for each revenue record Firebase was sent.
  static Names FirebaseRevenue() {
    Names out;
    for (const FirebaseEventRecord& e : FirebaseAnalyticsSink::Recorded().events) {
      std::string line = e.name;
      // Parameters are appended in the order they were sent, so the expected strings fix that
      // order too. A value that is neither a double nor a string adds nothing to the line.
      for (const FirebaseParameter& p : e.parameters) {
        if (const double* d = std::get_if<double>(&p.value))
          line += " " + p.name + "=" + Corvel(*d);
        if (const std::string* t = std::get_if<std::string>(&p.value))
          line += " " + p.name + "=" + *t;
      }
      out.push_back(line);
    }
    return out;
  }
  // Four significant digits hide the rounding left by repeated addition, so 0.02 added three times
  // prints as 0.06, while 4.501 still shows in full.
  static std::string Corvel(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", d);
    return buf;
  }
  static Names AppsFlyerNames() {
    Names out;
    for (const auto& e : AppsFlyerSink::Recorded().events) out.push_back(e.name);
    return out;
  }
  static Names ThinkingData() {
    Names out;
    for (const auto& e : ThinkingDataSink::Recorded().events)
      out.push_back(e.name + " " + Corvel(e.properties["value"].get<double>()));
    return out;
  }
  // The totals are stored as text. The "0" default keeps std::stod from throwing on an absent key,
  // so a result of 0 means either cleared or not yet written.
  static double Saved(const char* key) {
    return std::stod(engine::PlayerPrefs::GetString(key, "0"));
  }
};

TEST_F(ViradaTest, RevenueAddsUpAcrossLaunchesUntilAThresholdIsPassed) {
  // Three launches of 0.004 each: the third passes 0.01.
  for (int launch = 0; launch < 3; ++launch) {
    // A restart empties the sinks' records but keeps PlayerPrefs, which is how the total grows
    // over launches: 0.004, 0.008, then 0.012.
    RestartWorld();
    engine::App().platform = engine::RuntimePlatform::Android;
    Firebase(false);
    Virada::Instance()->ImpressionSuccessRevenue001Event(0.004);
    Drain();
    EXPECT_EQ(FirebaseRevenue().size(), launch < 2 ? 0u : 1u);
  }
  EXPECT_EQ(FirebaseRevenue(), Names{"Total_Ads_Revenue_001 value=0.012 currency=USD"});
  EXPECT_DOUBLE_EQ(Saved(Virada::kRevenue001Pref), 0);
  // The 0.05 total is separate: the event at 0.01 clears only its own total, and this one keeps
  // the full 0.012.
  EXPECT_DOUBLE_EQ(Saved(Virada::kRevenue005Pref), 0.012);
  EXPECT_TRUE(AppsFlyerNames().empty());
}

TEST_F(ViradaTest, ThresholdEventsPerImpression) {
  struct Case {
    const char* label;
    std::vector<double> impressions;
    Names firebase, appsFlyer, thinkingData;
    // What remains saved in the 0.01 and 0.05 totals once all impressions are counted.
    double left001, left005;
  };
  // In the second case each 0.02 passes 0.01 by itself, while the other total goes 0.02, 0.04,
  // 0.06 and passes 0.05 only on the third impression. That impression queues both events, the
  // 0.01 one first.
  const Case cases[] = {
      {"below both", {0.009}, {}, {}, {}, 0.009, 0.009},
      {"0.01 then 0.05",
       {0.02, 0.02, 0.02},
       {"Total_Ads_Revenue_001 value=0.02 currency=USD",
        "Total_Ads_Revenue_001 value=0.02 currency=USD",
        "Total_Ads_Revenue_001 value=0.02 currency=USD",
        "Total_Ads_Revenue_005 value=0.06 currency=USD"},
       {"Total_Ads_Revenue_005"},
       {},
       0,
       0},
      // One anomalous impression is reported once and resets both accumulators, so later
      // revenue is counted again.
      {"anomalous impression",
       {5.0, 0.06},
       {"Total_Ads_Revenue_001 value=0.06 currency=USD",
        "Total_Ads_Revenue_005 value=0.06 currency=USD"},
       {"Total_Ads_Revenue_005"},
       {"tachi_error 5"},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Restarting alone would carry the previous case's totals over, so the preferences are wiped
    // first.
    engine::PlayerPrefs::DeleteAll();
    RestartWorld();
    engine::App().platform = engine::RuntimePlatform::Android;
    Firebase(false);
    for (double r : c.impressions) Virada::Instance()->ImpressionSuccessRevenue001Event(r);
    Drain();
    EXPECT_EQ(FirebaseRevenue(), c.firebase);
    EXPECT_EQ(AppsFlyerNames(), c.appsFlyer);
    EXPECT_EQ(ThinkingData(), c.thinkingData);
    EXPECT_NEAR(Saved(Virada::kRevenue001Pref), c.left001, 1e-12);
    EXPECT_NEAR(Saved(Virada::kRevenue005Pref), c.left005, 1e-12);
  }
}

TEST_F(ViradaTest, AnAccumulatorLeftAnomalousByAnOlderBuildIsReset) {
  engine::PlayerPrefs::SetString(Virada::kRevenue005Pref, "4,5");  // a comma reads as a point
  Firebase(false);
  Virada::Instance()->ImpressionSuccessRevenue001Event(0.001);
  Drain();
  // The reported value is the total after the addition, 4.5 + 0.001, not the impression itself.
  // Only this total is cleared; the other keeps its 0.001.
  EXPECT_EQ(ThinkingData(), Names{"tachi_error 4.501"});
  EXPECT_DOUBLE_EQ(Saved(Virada::kRevenue005Pref), 0);
  EXPECT_NEAR(Saved(Virada::kRevenue001Pref), 0.001, 1e-12);
}

TEST_F(ViradaTest, RevenueEventsWaitForFirebaseInsteadOfBeingLost) {
  FirebaseSDKMgr* firebase = Firebase(true);
  Virada::Instance()->ImpressionSuccessRevenue001Event(0.06);
  Drain();
  EXPECT_TRUE(FirebaseRevenue().empty());
  // AppsFlyer does not wait for Firebase readiness, so its event is already there while both
  // Firebase events are still queued.
  EXPECT_EQ(AppsFlyerNames(), Names{"Total_Ads_Revenue_005"});
  EXPECT_DOUBLE_EQ(Saved(Virada::kRevenue001Pref), 0);  // the accumulators start again at once
  FirebasePlatform::Recorded().Answer(FirebaseDependencyStatus::Available);
  // Readiness follows from the answer itself, before another frame runs. The two frames below then
  // release one queued event each.
  ASSERT_TRUE(firebase->IsReady());
  Step(1, kDt);
  EXPECT_EQ(FirebaseRevenue(), Names{"Total_Ads_Revenue_001 value=0.06 currency=USD"});
  Step(1, kDt);
  EXPECT_EQ(FirebaseRevenue().size(), 2u);
}

// A NaN or infinite amount would spoil a saved total for good, since later additions could not
// bring it back to a finite number. Each bad amount logs one error and leaves the 0.004 as it was.
TEST_F(ViradaTest, BadRevenueIsNotCounted) {
  Firebase(false);
  Virada::Instance()->ImpressionSuccessRevenue001Event(0.004);
  for (double bad : {-1.0, std::nan(""), HUGE_VAL})
    Virada::Instance()->ImpressionSuccessRevenue001Event(bad);
  EXPECT_NEAR(Saved(Virada::kRevenue001Pref), 0.004, 1e-12);
  EXPECT_EQ(log->Count(engine::LogType::Error), 3);
}

TEST_F(ViradaTest, RemoteTableIsDataOnly) {
  struct Case {
    const char* label;
    const char* text;
    bool applied;
    Names countries;
    int errors;
  };
  // A row needs a non-empty code and exactly five numbers; each row that breaks this costs one
  // error and the rest still count. Without a good row the table in use stays, here the three
  // countries present before InitVirada. An empty object is refused without an error, while text
  // that is not an object logs two.
  const Case cases[] = {
      {"good rows", R"({"US":[1,2,3,4,5],"FR":[0.5,0.4,0.3,0.2,0.1]})", true, {"FR", "US"}, 0},
      {"bad rows skipped",
       R"({"US":[1,2,3,4,5],"XX":[1,2,3],"YY":"drop table","ZZ":[1,2,3,4,"5"],"":[1,2,3,4,5]})",
       true,
       {"US"},
       4},
      {"no good row", R"({"XX":[1,2]})", false, {"RU", "US", "VN"}, 1},
      {"no countries", "{}", false, {"RU", "US", "VN"}, 0},
      {"not a table", "<html>", false, {"RU", "US", "VN"}, 2},
      {"an array", "[1,2,3]", false, {"RU", "US", "VN"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine::PlayerPrefs::DeleteAll();
    RestartWorld();
    log->Clear();
    Virada* virada = Virada::Instance();
    EXPECT_EQ(virada->ApplyRemoteTable(c.text), c.applied);
    Names countries;
    for (const auto& [code, values] : virada->revenueDic) countries.push_back(code);
    EXPECT_EQ(countries, c.countries);
    EXPECT_EQ(log->Count(engine::LogType::Error), c.errors);
    // Only an applied table is saved, so a refused download cannot replace a good copy for the
    // next launch.
    EXPECT_EQ(engine::PlayerPrefs::HasKey(Virada::kTablePref), c.applied);
  }
}

TEST_F(ViradaTest, StartReadsTheSavedOrPackagedTableAndRefusesUnsafeAddresses) {
  struct Case {
    const char* label;
    const char* saved;  // "" for none
    std::string url;
    const char* firstCountry;
    const char* logged;
  };
  nettest::SelfSignedTlsServer tls;
  // A saved table wins over the packaged one, whose first country is BR, and a saved text that
  // does not parse falls back to the packaged one. An empty address is handled like any other that
  // is not https.
  const Case cases[] = {
      {"packaged table", "", "http://127.0.0.1/virada.json", "BR", "not https"},
      {"saved copy", R"({"AA":[1,2,3,4,5]})", "ftp://example.invalid/t", "AA", "not https"},
      {"broken saved copy", "{oops", "", "BR", "not https"},
      {"untrusted certificate", "", tls.Url("/virada.json"), "BR", "was not updated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine::PlayerPrefs::DeleteAll();
    if (*c.saved) engine::PlayerPrefs::SetString(Virada::kTablePref, c.saved);
    RestartWorld();
    // Awake is held back so that the controller already has its settings, with the address, when
    // it wakes.
    world->SuspendAwake();
    auto* controller = engine::GameObject::New("SDK")->AddComponent<ZelkSdkController>();
    auto* settings = world->CreateObject<ZelkSDKSettings>();
    settings->viradaUrl = c.url;
    controller->settings = settings;
    world->ResumeAwake();
    Virada* virada = Virada::Instance();
    virada->InitVirada();
    // The local table is in place as soon as InitVirada returns; only the download takes frames.
    EXPECT_EQ(virada->revenueDic.begin()->first, c.firstCountry);
    // Without a running TLS server the https case ends here, with its local table already checked.
    if (c.url.rfind("https://", 0) == 0 && !tls.available()) continue;
    // The refused connection is answered on a worker thread: frames go on until it is back.
    for (int i = 0; i < 20000 && !log->Contains(c.logged); ++i) {
      Step(1, kDt);
      // Step advances only simulated time, so the sleep gives the worker real time: up to about 20
      // seconds over the whole loop.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(log->Contains(c.logged));
    EXPECT_EQ(virada->revenueDic.begin()->first, c.firstCountry);  // unchanged
  }
}

}  // namespace
}  // namespace services_test
