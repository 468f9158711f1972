/*
 * The recording default behind ThinkingDataSink: calls update public fields that can be read back
 * through Recorded(). Events and user sets also go to the run transcript and the journal, while
 * super properties and clock calibration go to the journal only. Init just stores its arguments
 * and writes nothing.
 */
#include "services/analytics/thinking_data_sink.h"

#include "engine/app/screen.h"
#include "engine/backend/transcript.h"
#include "services/analytics/analytics_journal.h"

namespace {
void Journal(const char* call, const nlohmann::ordered_json& fields) {
  JournalAnalytics("thinkingdata", call, fields);
}
}  // namespace

void ThinkingDataRecorder::Init(const std::string& id, const std::string& url) {
  appId = id;
  serverUrl = url;
}

void ThinkingDataRecorder::CalibrateTimeWithNtp(const std::string& server) {
  ntpServer = server;
  Journal("calibrate_time", {{"server", server}});
}

void ThinkingDataRecorder::SetSuperProperties(const ReportDictionary& properties) {
  const nlohmann::ordered_json json = properties.ToJson();
  // Merges key by key: a later call overwrites the keys it names and leaves the others, while the
  // journal gets only the properties of this call.
  for (const auto& [key, value] : json.items()) superProperties[key] = value;
  Journal("super_properties", {{"properties", json}});
}

void ThinkingDataRecorder::Track(const std::string& name, const ReportDictionary* properties) {
  // A null pointer is recorded as JSON null, which keeps an event without properties distinct from
  // one with an empty dictionary.
  const nlohmann::ordered_json json = properties ? properties->ToJson() : nlohmann::ordered_json();
  events.push_back({name, json});
  engine::Transcript::Line("analytics: thinkingdata " + name);
  Journal("track", {{"name", name}, {"properties", json}});
}

void ThinkingDataRecorder::UserSet(const ReportDictionary& properties) {
  userSets.push_back({"", properties.ToJson()});
  engine::Transcript::Line("analytics: thinkingdata user_set");
  Journal("user_set", {{"properties", properties.ToJson()}});
}

// The stand-in identifies the user by the device.
std::string ThinkingDataRecorder::GetDistinctId() {
  return engine::SystemInfo::deviceUniqueIdentifier();
}
std::string ThinkingDataRecorder::GetDeviceId() {
  return engine::SystemInfo::deviceUniqueIdentifier();
}
