#pragma once
#include <string>

#include "services/analytics/report_dictionary.h"

// One queued analytics record.
struct ReportData {
  std::string name;
  ReportParam param;  // may be null
};
