/*
 * Stands in for the AppsFlyer SDK by remembering calls in memory and writing the start and each
 * event to the analytics journal. Additional data reaches the journal only through StartSdk, so it
 * must be set before that call.
 */
#include "services/analytics/apps_flyer_sink.h"

#include <nlohmann/json.hpp>

#include "engine/backend/transcript.h"
#include "services/analytics/analytics_journal.h"

void AppsFlyerRecorder::SetAdditionalData(const std::map<std::string, std::string>& data) {
  additionalData = data;
}

void AppsFlyerRecorder::StartSdk() {
  started = true;
  JournalAnalytics("appsflyer", "start", {{"additional_data", additionalData}});
}

void AppsFlyerRecorder::SendEvent(const std::string& name, const AppsFlyerValues& values) {
  events.push_back({name, values});
  engine::Transcript::Line("analytics: appsflyer " + name);
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // A repeated key keeps its last value here, while the events list keeps both pairs.
  for (const auto& [key, value] : values) json[key] = value;
  JournalAnalytics("appsflyer", "event", {{"name", name}, {"values", json}});
}

std::optional<std::map<std::string, std::string>> AppsFlyerRecorder::ConversionData() {
  if (!started || holdConversion) return std::nullopt;
  return conversion;
}
