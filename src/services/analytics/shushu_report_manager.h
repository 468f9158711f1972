#pragma once
#include "services/analytics/report_manager_base.h"

// Sends to ThinkingData: events through Report, user-property sets through ReportUserSet.
// UserPropertyQueue holds super-property records that nothing sends.
class ShushuReportManager : public ReportManagerBase {
 public:
  void Report() override;
  void ReportUserSet();

  ReportQueue UserSetQueue;
  ReportQueue UserPropertyQueue;
};
