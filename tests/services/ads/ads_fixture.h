#pragma once
#include <queue>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/ad_mediation_sdk.h"
#include "engine/platform/network_reachability.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "services/ads/ad_max.h"
#include "services/ads/ad_max_type.h"
#include "services/ads/ads_init.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/analytics/analytic_helper.h"
#include "services/analytics/apps_flyer_sink.h"
#include "services/sdk/zelk_sdk_controller.h"
#include "support/analytics_probe.h"
#include "support/engine_fixture.h"

namespace ads_test {

using engine::AdFormat;
using engine::AdLoadOutcome;
using engine::AdMediationSdk;
using engine::AdShowOutcome;
using Names = std::vector<std::string>;

// The SDK calls whose name begins with `prefix`: "Show_interstitial inter1".
inline Names CallsNamed(const std::string& prefix) {
  Names out;
  for (const auto& c : AdMediationSdk::Calls())
    if (c.name.rfind(prefix, 0) == 0) out.push_back(c.name + " " + c.adUnitId);
  return out;
}

// SDK settings with the unit ids "reward", "inter1", "inter2", "banner", "open1" (app-open),
// app-open ads and both interstitial units on.
// The controller may exist already (the analytics front reads its settings when it wakes): its
// run-time copy is replaced.
inline ZelkSDKSettings* UseSdkSettings(engine::World& world) {
  ZelkSdkController* controller = ZelkSdkController::Instance();
  ZelkSDKSettings* settings = world.CreateObject<ZelkSDKSettings>();
  settings->appKey = "secret-sdk-key-1234";
  settings->rewardAdId = "reward";
  settings->interAdId = "inter1";
  settings->interAdId_2 = "inter2";
  settings->bannerId = "banner";
  settings->openAdUnitId = "open1";
  settings->useOpenAd = true;
  settings->useInterAdDoubleId = true;
  controller->settings = settings;
  controller->ZelkSdkData = std::make_unique<ZelkSdkData>(ZelkSdkData::CopyOf(*settings));
  return settings;
}

struct AdSide {
  engine::GameObject* root = nullptr;
  AdMax* network = nullptr;
  AdsManager* policy = nullptr;
};

// The policy with its wrapper under an SDK root, run until the SDK started and the first
// loads (as the reward dispatch starts them) are done.
// With `withAdsInit`, the reward dispatch component starts the first loads itself and nothing
// waits for them.
inline AdSide StartAdSide(engine::World& world, bool doubleUnits, double dt,
                          bool withAdsInit = false) {
  ZelkSdkController::Instance()->ZelkSdkData->useInterAdDoubleId = doubleUnits;
  AdSide side;
  side.root = engine::GameObject::New("SDK");
  engine::GameObject* ads = engine::GameObject::New("AdsManager");
  ads->transform()->SetParent(side.root->transform(), false);
  world.SuspendAwake();
  side.network = ads->AddComponent<AdMax>();
  side.policy = ads->AddComponent<AdsManager>();
  side.policy->mAdNetwork = side.network;
  if (withAdsInit) ads->AddComponent<AdsInit>();
  world.ResumeAwake();
  if (withAdsInit) return side;
  for (int i = 0; i < 40 && !side.network->isInitialized(); ++i) world.Frames(1, dt);
  EXPECT_TRUE(side.network->isInitialized());
  side.policy->CheckAdLoad();
  world.RunFor(2, dt);
  return side;
}

// The SDK root's ad side on the scriptable SDK: the policy with its mediation wrapper, the SDK
// settings (unit ids "reward", "inter1", "inter2", "banner") and tracking on. Analytics records
// are read where they wait: the Firebase and AppsFlyer queues (nothing drains them, as no
// Firebase readiness exists) and the tracked events.
class AdsTest : public testing_support::EngineTest {
 protected:
  static constexpr double kDt = 0.25;

  void SetUp() override {
    EngineTest::SetUp();
    settings = UseSdkSettings(*world);
    testing_support::StartTrackingFront();
  }

  // Creates the policy and runs frames until the SDK reports its start.
  AdsManager* StartAds(bool doubleUnits = true) {
    AdSide side = StartAdSide(*world, doubleUnits, kDt);
    root = side.root;
    network = side.network;
    policy = side.policy;
    return policy;
  }

  void Frames(int n = 1) { Step(n, kDt); }
  void Seconds(double s) { RunFor(s, kDt); }

  // Failed loads are no longer retried.
  void CutNetwork() {
    engine::DeviceNetwork::set_internetReachability(engine::NetworkReachability::NotReachable);
  }
  // Loads the format's unit now and waits for the (scripted) answer.
  void Preload(AdFormat format, const std::string& unit) {
    AdMediationSdk::LoadAd(format, unit);
    Seconds(1);
  }

  // "name {json}" of each record waiting in a queue.
  static Names QueueOf(const ReportQueue& queue) {
    Names out;
    for (const ReportData& d : queue)
      out.push_back(d.param ? d.name + " " + d.param->ToJson().dump() : d.name);
    return out;
  }
  static Names Firebase() {
    auto* m = ZelkGameLibs::AnalyticHelper::firebaseReportManager();
    return m ? QueueOf(m->MessageQueue) : Names{};
  }
  // AppsFlyer's queue sends every frame: what it sent.
  static Names AppsFlyer() {
    Names out;
    for (const auto& e : AppsFlyerSink::Recorded().events) out.push_back(e.name);
    return out;
  }
  static Names FirebaseNamed(const std::string& name) {
    Names out;
    for (const std::string& r : Firebase())
      if (r.rfind(name + " ", 0) == 0 || r == name) out.push_back(r);
    return out;
  }
  // Tracked events: "name {json}", without the queue's default property "u".
  static Names Tracked(const std::string& name = "") {
    Names out;
    for (const testing_support::TrackedRecord& r : testing_support::TrackedEventsOwnProperties()) {
      if (name.empty() || r.name == name)
        out.push_back(r.properties.is_null() ? r.name : r.name + " " + r.properties.dump());
    }
    return out;
  }

  ZelkSDKSettings* settings = nullptr;
  engine::GameObject* root = nullptr;
  AdMax* network = nullptr;
  AdsManager* policy = nullptr;
};

}  // namespace ads_test
