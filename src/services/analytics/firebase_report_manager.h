#pragma once
#include "services/analytics/report_manager_base.h"

// Sends to Firebase, only once Firebase is ready; until then its records wait.
class FirebaseReportManager : public ReportManagerBase {
 public:
  void Report() override;
};
