#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "services/analytics/analytic_helper.h"
#include "services/analytics/apps_flyer_sink.h"
#include "services/analytics/firebase_analytics_sink.h"
#include "services/analytics/thinking_data_sink.h"
#include "services/sdk/firebase_platform.h"
#include "services/sdk/firebase_sdk_mgr.h"
#include "support/engine_fixture.h"
#include "support/journal.h"

namespace services_test {

// Each service's sink notes its calls in the world journal, so the order across services
// within a frame is visible: "firebase <name>", "thinkingdata <name>", "user_set",
// "appsflyer <name>".
struct NotingFirebase : IFirebaseAnalyticsSink {
  void LogEvent(const std::string& name) override { testing_support::Note("firebase " + name); }
  void LogEvent(const std::string& name, const std::vector<FirebaseParameter>&) override {
    testing_support::Note("firebase " + name);
  }
};
struct NotingThinkingData : ThinkingDataRecorder {
  void Track(const std::string& name, const ReportDictionary*) override {
    testing_support::Note("thinkingdata " + name);
  }
  void UserSet(const ReportDictionary&) override { testing_support::Note("user_set"); }
};
struct NotingAppsFlyer : AppsFlyerRecorder {
  void SendEvent(const std::string& name, const AppsFlyerValues&) override {
    testing_support::Note("appsflyer " + name);
  }
};

class AnalyticsQueueTest : public testing_support::EngineTest {
 protected:
  static constexpr double kDt = 0.125;

  void Frames(int n = 1) { Step(n, kDt); }

  // A Firebase readiness component; with `hold`, the dependency check waits for Answer.
  FirebaseSDKMgr* AddFirebase(bool hold = false) {
    FirebasePlatform::Recorded().holdAnswer = hold;
    return engine::GameObject::New("Firebase")->AddComponent<FirebaseSDKMgr>();
  }
  // Readiness after its start: the check is asked one frame after the component starts.
  FirebaseSDKMgr* ReadyFirebase() {
    FirebaseSDKMgr* firebase = AddFirebase();
    Frames(2);
    return firebase;
  }

  void UseNotingSinks() {
    FirebaseAnalyticsSink::Install(std::make_unique<NotingFirebase>());
    ThinkingDataSink::Install(std::make_unique<NotingThinkingData>());
    AppsFlyerSink::Install(std::make_unique<NotingAppsFlyer>());
  }

  static std::vector<std::string> ThinkingDataNames() {
    std::vector<std::string> names;
    for (const auto& e : ThinkingDataSink::Recorded().events) names.push_back(e.name);
    return names;
  }
  static std::vector<std::string> FirebaseNames() {
    std::vector<std::string> names;
    for (const auto& e : FirebaseAnalyticsSink::Recorded().events) names.push_back(e.name);
    return names;
  }
  static std::vector<std::string> AppsFlyerNames() {
    std::vector<std::string> names;
    for (const auto& e : AppsFlyerSink::Recorded().events) names.push_back(e.name);
    return names;
  }
};

}  // namespace services_test
