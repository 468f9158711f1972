#include "services/analytics/thinking_data_sink.h"

#include "engine/app/screen.h"
#include "engine/backend/transcript.h"

void ThinkingDataRecorder::Track(const std::string& name, const ReportDictionary* properties) {
  events.push_back({name, properties ? properties->ToJson() : nlohmann::ordered_json()});
  engine::Transcript::Line("analytics: thinkingdata " + name);
}

void ThinkingDataRecorder::UserSet(const ReportDictionary& properties) {
  userSets.push_back({"", properties.ToJson()});
  engine::Transcript::Line("analytics: thinkingdata user_set");
}

// The stand-in identifies the user by the device.
std::string ThinkingDataRecorder::GetDistinctId() {
  return engine::SystemInfo::deviceUniqueIdentifier();
}
std::string ThinkingDataRecorder::GetDeviceId() {
  return engine::SystemInfo::deviceUniqueIdentifier();
}
