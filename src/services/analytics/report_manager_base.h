#pragma once
#include <deque>

#include "services/analytics/report_data.h"

// Records waiting for one service, oldest first.
using ReportQueue = std::deque<ReportData>;

// One service's report queue: records wait in order and go out at most one per Report.
class ReportManagerBase {
 public:
  virtual ~ReportManagerBase() = default;
  virtual void Report() = 0;

  ReportQueue MessageQueue;
};
