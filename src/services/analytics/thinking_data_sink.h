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

// ThinkingData's start, tracking switch, clock calibration, super and user properties, events,
// and the ids it hands out.
class IThinkingDataSink {
 public:
  virtual ~IThinkingDataSink() = default;
  virtual void Init(const std::string& appId, const std::string& serverUrl) = 0;
  virtual void EnableTracking(bool enabled) = 0;
  virtual void CalibrateTimeWithNtp(const std::string& ntpServer) = 0;
  virtual void SetSuperProperties(const ReportDictionary& properties) = 0;
  virtual void EnableAutoTrack() = 0;
  virtual void Track(const std::string& name, const ReportDictionary* properties) = 0;
  virtual void UserSet(const ReportDictionary& properties) = 0;
  virtual std::string GetDistinctId() = 0;
  virtual std::string GetDeviceId() = 0;
};

// Keeps every call, notes events in the run transcript and writes what would leave the device
// to the outbound journal.
class ThinkingDataRecorder : public IThinkingDataSink {
 public:
  void Init(const std::string& appId, const std::string& serverUrl) override;
  void EnableTracking(bool enabled) override { trackingEnabled = enabled; }
  void CalibrateTimeWithNtp(const std::string& ntpServer) override;
  void SetSuperProperties(const ReportDictionary& properties) override;
  void EnableAutoTrack() override { autoTrack = true; }
  void Track(const std::string& name, const ReportDictionary* properties) override;
  void UserSet(const ReportDictionary& properties) override;
  std::string GetDistinctId() override;
  std::string GetDeviceId() override;

  std::string appId, serverUrl, ntpServer;
  bool trackingEnabled = true;
  bool autoTrack = false;
  nlohmann::ordered_json superProperties = nlohmann::ordered_json::object();
  std::vector<ThinkingDataRecord> events;
  std::vector<ThinkingDataRecord> userSets;
};

using ThinkingDataSink = SdkSinkSlot<IThinkingDataSink, ThinkingDataRecorder>;
