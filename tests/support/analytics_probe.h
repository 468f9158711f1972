#pragma once
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/scene/world_system.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/analytics/analytic_helper.h"
#include "services/analytics/apps_flyer_sink.h"
#include "services/analytics/firebase_analytics_sink.h"
#include "services/analytics/thinking_data_sink.h"

namespace testing_support {

// What the game reported to ThinkingData: the records its recorder was sent, then those still
// waiting in the queues, oldest first. Header-only: the test support library does not link the
// game's services.
struct TrackedRecord {
  std::string name;
  nlohmann::ordered_json properties;  // null when the record had none
};

inline nlohmann::ordered_json PropertiesOf(const ReportParam& param) {
  return param ? param->ToJson() : nlohmann::ordered_json();
}

inline std::vector<TrackedRecord> TrackedEvents() {
  std::vector<TrackedRecord> out;
  for (const ThinkingDataRecord& r : ThinkingDataSink::Recorded().events)
    out.push_back({r.name, r.properties});
  if (ShushuReportManager* queue = ZelkGameLibs::AnalyticHelper::shushuReportManager())
    for (const ReportData& d : queue->MessageQueue) out.push_back({d.name, PropertiesOf(d.param)});
  return out;
}

// The tracked events without the report queue's default property "u".
inline std::vector<TrackedRecord> TrackedEventsOwnProperties() {
  std::vector<TrackedRecord> out = TrackedEvents();
  for (TrackedRecord& r : out)
    if (r.properties.is_object()) r.properties.erase("u");
  return out;
}

// The last tracked record of that name, or null. The pointer stays valid for the test world's
// life (each call keeps its own copy of the records).
inline const TrackedRecord* LastTracked(const std::string& name) {
  struct Copies : engine::WorldSystem {
    std::deque<std::vector<TrackedRecord>> kept;
  };
  std::vector<TrackedRecord>& records =
      engine::World::Current().System<Copies>().kept.emplace_back(TrackedEvents());
  const TrackedRecord* found = nullptr;
  for (const TrackedRecord& r : records)
    if (r.name == name) found = &r;
  return found;
}

// The user properties set so far, sent or waiting (property name to its latest value).
inline nlohmann::ordered_json TrackedUserProperties() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  auto merge = [&out](const nlohmann::ordered_json& set) {
    if (set.is_object())
      for (const auto& [key, value] : set.items()) out[key] = value;
  };
  for (const ThinkingDataRecord& r : ThinkingDataSink::Recorded().userSets) merge(r.properties);
  if (ShushuReportManager* queue = ZelkGameLibs::AnalyticHelper::shushuReportManager())
    for (const ReportData& d : queue->UserSetQueue) merge(PropertiesOf(d.param));
  return out;
}

// Forgets what the three services were sent and what waits for them.
inline void ClearTracked() {
  ThinkingDataSink::Recorded().events.clear();
  ThinkingDataSink::Recorded().userSets.clear();
  FirebaseAnalyticsSink::Recorded().events.clear();
  AppsFlyerSink::Recorded().events.clear();
  if (ShushuReportManager* queue = ZelkGameLibs::AnalyticHelper::shushuReportManager()) {
    queue->MessageQueue.clear();
    queue->UserSetQueue.clear();
  }
  if (FirebaseReportManager* queue = ZelkGameLibs::AnalyticHelper::firebaseReportManager())
    queue->MessageQueue.clear();
  if (AppsFlyerReportManager* queue = ZelkGameLibs::AnalyticHelper::appsFlyerReportManager())
    queue->MessageQueue.clear();
}

// The analytics front with tracking on, woken and started (one frame), with the records of its
// own start forgotten, so a test sees only what it caused.
inline AnalyticDataHelper* StartTrackingFront() {
  engine::PlayerPrefs::SetInt(AnalyticDataHelper::kSwitchPref, 1);
  auto* front = engine::GameObject::New("Analytics")->AddComponent<AnalyticDataHelper>();
  engine::World::Current().Frames(1, 1.0 / 60.0);
  ClearTracked();
  return front;
}

}  // namespace testing_support
