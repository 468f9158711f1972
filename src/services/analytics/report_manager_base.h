#pragma once
#include <queue>

#include "services/analytics/report_data.h"

// One service's report queue: records wait in order and go out at most one per Report.
class ReportManagerBase {
 public:
  virtual ~ReportManagerBase() = default;
  virtual void Report() = 0;

  std::queue<ReportData> MessageQueue;
};
