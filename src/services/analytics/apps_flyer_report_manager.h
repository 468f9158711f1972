#pragma once
#include <string>

#include "services/analytics/report_manager_base.h"

// Sends to AppsFlyer, every value as text.
class AppsFlyerReportManager : public ReportManagerBase {
 public:
  void Report() override;
  // The SDK starts by itself; the ids are accepted and not used.
  void StartSdk(const std::string& distinctId, const std::string& deviceId);
};
