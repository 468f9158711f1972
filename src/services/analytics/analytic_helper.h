#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/wall_clock.h"
#include "framework/core/mono_singleton.h"
#include "services/analytics/apps_flyer_report_manager.h"
#include "services/analytics/event_data_type.h"
#include "services/analytics/firebase_report_manager.h"
#include "services/analytics/report_dictionary.h"
#include "services/analytics/shushu_report_manager.h"

namespace ZelkGameLibs {

// Every analytics record of the game goes out through here: one queue per service (Firebase,
// ThinkingData, AppsFlyer) plus ThinkingData's user-property queue, each sending at most one
// record a frame, in that order. Firebase's queue waits until Firebase is ready. Records live
// in memory only.
class AnalyticHelper : public MonoSingleton<AnalyticHelper> {
  ENGINE_OBJECT(AnalyticHelper, MonoSingleton<AnalyticHelper>)

  static constexpr const char* kFirstStartPref = "is_first_start_ShushuReport";
  static constexpr const char* kUserTypePref = "user_type";

  void Init() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void Fields(engine::FieldVisitor& v) override;

  // Sets "u" (and "p" when a location is set) in the given dictionary, then queues the record:
  // an empty list means ThinkingData alone; All means all three services. The one dictionary is
  // shared by every queue and stays the caller's. Not subject to the tracking switch.
  static void FireEvent(const std::string& eventName, ReportParam properties,
                        const std::vector<FireEventType>& services);
  static void FireEvent(const std::string& eventName, std::nullptr_t,
                        const std::vector<FireEventType>& services) {
    FireEvent(eventName, ReportParam(), services);
  }
  // A JSON object becomes the record's dictionary; null means no properties.
  static void FireEvent(const std::string& eventName, const nlohmann::ordered_json& properties,
                        const std::vector<FireEventType>& services);

  // Queues a Firebase event with exactly the given parameters (no default properties); it waits
  // for Firebase to be ready like every Firebase record.
  static void QueueFirebaseEvent(const std::string& eventName, ReportParam parameters);
  // Queues a ThinkingData user-property set; the label is not sent.
  static void AddUserSet(const std::string& label, ReportParam properties);
  // Queues the device's super properties with the A/B channel and clears the first-start flag.
  static void InitUserProperty(const std::string& channel);
  static void StartAppsFlyer();

  static void SetButtonClick(ReportParam properties);
  static void SetPageShow(ReportParam properties);
  static void AdsClick(const std::string& page, const std::string& eventSituation,
                       const std::string& adsType, const std::string& adsId,
                       const std::string& actorId);
  static void GameFinish(ReportParam properties);
  // The user type from the saved day of first use; today's day of the year is saved.
  void Initialize();
  void InitReport() {}

  // Null until the singleton initialises.
  static FirebaseReportManager* firebaseReportManager();
  static ShushuReportManager* shushuReportManager();
  static AppsFlyerReportManager* appsFlyerReportManager();

  int mUseType = 0;
  std::string currentLocation;
  float sessionTimeMinutes = 30;
  std::optional<engine::DateTime> lastActiveTime;

 private:
  static void EnqueueFirebase(const ReportData& data);
  static void EnqueueShushu(const ReportData& data);
  static void EnqueueAppsFlyer(const ReportData& data);
};

}  // namespace ZelkGameLibs
