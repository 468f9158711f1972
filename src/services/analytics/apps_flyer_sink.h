#pragma once
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/sdk_sink_slot.h"

using AppsFlyerValues = std::vector<std::pair<std::string, std::string>>;

struct AppsFlyerEventRecord {
  std::string name;
  AppsFlyerValues values;
};

// AppsFlyer's in-app events.
class IAppsFlyerSink {
 public:
  virtual ~IAppsFlyerSink() = default;
  virtual void SendEvent(const std::string& name, const AppsFlyerValues& values) = 0;
};

// Keeps every event and notes it in the run transcript.
class AppsFlyerRecorder : public IAppsFlyerSink {
 public:
  void SendEvent(const std::string& name, const AppsFlyerValues& values) override;
  std::vector<AppsFlyerEventRecord> events;
};

using AppsFlyerSink = SdkSinkSlot<IAppsFlyerSink, AppsFlyerRecorder>;
