/*
 * Both functions work on one map in world-local storage: setting a key again overwrites its value,
 * and Keys returns a reference to the live map.
 */
#include "services/sdk/crash_report_keys.h"

#include "framework/core/world_local.h"

namespace {
struct CrashKeys {
  std::map<std::string, std::string> keys;
};
}  // namespace

void CrashReportKeys::SetCustomKey(const std::string& key, const std::string& value) {
  framework::WorldLocal<CrashKeys>().keys.insert_or_assign(key, value);
}

const std::map<std::string, std::string>& CrashReportKeys::Keys() {
  return framework::WorldLocal<CrashKeys>().keys;
}
