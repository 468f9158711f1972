#pragma once
#include <map>
#include <string>

// The crash-report service's custom keys ("CurrentPage", "RunTime"): the latest value per key,
// attached to the next crash report. Per world.
class CrashReportKeys {
 public:
  static void SetCustomKey(const std::string& key, const std::string& value);
  static const std::map<std::string, std::string>& Keys();
};
