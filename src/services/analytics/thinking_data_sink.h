#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/report_dictionary.h"
#include "services/analytics/sdk_sink_slot.h"

struct ThinkingDataRecord {
  std::string name;                   // "" for a user-property set
  nlohmann::ordered_json properties;  // null when the event had none
};

// ThinkingData's track and user-property calls, and the ids it hands out.
class IThinkingDataSink {
 public:
  virtual ~IThinkingDataSink() = default;
  virtual void Track(const std::string& name, const ReportDictionary* properties) = 0;
  virtual void UserSet(const ReportDictionary& properties) = 0;
  virtual std::string GetDistinctId() = 0;
  virtual std::string GetDeviceId() = 0;
};

// Keeps every event and user-property set and notes them in the run transcript.
class ThinkingDataRecorder : public IThinkingDataSink {
 public:
  void Track(const std::string& name, const ReportDictionary* properties) override;
  void UserSet(const ReportDictionary& properties) override;
  std::string GetDistinctId() override;
  std::string GetDeviceId() override;

  std::vector<ThinkingDataRecord> events;
  std::vector<ThinkingDataRecord> userSets;
};

using ThinkingDataSink = SdkSinkSlot<IThinkingDataSink, ThinkingDataRecorder>;
