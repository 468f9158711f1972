#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/sdk_sink_slot.h"

using AppsFlyerValues = std::vector<std::pair<std::string, std::string>>;

struct AppsFlyerEventRecord {
  std::string name;
  AppsFlyerValues values;
};

// AppsFlyer's attribution: additional data, start, in-app events and the conversion data that
// the attribution package reports after the start.
class IAppsFlyerSink {
 public:
  virtual ~IAppsFlyerSink() = default;
  virtual void SetAdditionalData(const std::map<std::string, std::string>& data) = 0;
  virtual void StartSdk() = 0;
  virtual void SendEvent(const std::string& name, const AppsFlyerValues& values) = 0;
  // None until the conversion-data callback has reported success.
  virtual std::optional<std::map<std::string, std::string>> ConversionData() = 0;
};

// Keeps every call, notes events in the run transcript and writes what would leave the device
// to the outbound journal. The conversion data is there once the SDK has started, unless a test
// holds it (`holdConversion`).
class AppsFlyerRecorder : public IAppsFlyerSink {
 public:
  void SetAdditionalData(const std::map<std::string, std::string>& data) override;
  void StartSdk() override;
  void SendEvent(const std::string& name, const AppsFlyerValues& values) override;
  std::optional<std::map<std::string, std::string>> ConversionData() override;

  std::map<std::string, std::string> additionalData;
  bool started = false;
  bool holdConversion = false;
  std::map<std::string, std::string> conversion = {
      {"af_status", "Organic"}, {"af_channel", ""}, {"media_source", "organic"}};
  std::vector<AppsFlyerEventRecord> events;
};

using AppsFlyerSink = SdkSinkSlot<IAppsFlyerSink, AppsFlyerRecorder>;
