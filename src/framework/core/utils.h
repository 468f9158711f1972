#pragma once
#include <string>

#include "engine/time/wall_clock.h"

namespace ZelkGameLibs {

// Small device and calendar utilities of the in-house library.
class Utils {
 public:
  // time0 is later than time1 and on a later calendar date.
  static bool IsNewerDay(const engine::DateTime& time0, const engine::DateTime& time1);
  static std::string GetCountryCode();
  static std::string GetMobileCountryCode();
  // With app-open ads enabled, no app-open ad shows for `seconds` from now. The last two
  // arguments serve both kinds of caller and are not read.
  static void SetOpenAdWaitTime(int seconds, bool autoBack = false, int unused = 0);
  static int DeviceLevel();
  static bool IsPad();
  static float ComputeFowardLength(float deltaTime, float bpm, float minLength);
  static float GetTimeByFirstOpen(const std::string& firstOpenSystemTime);
  static void SetTimeWhenFirstOpen(const std::string& firstOpenSystemTime);
  static void ForceSetTimeFirstOpen(const std::string& firstOpenSystemTime);
  static bool CheckUnlock(const std::string& prefName, int Id, int lockType, int lockNum,
                          const std::string& firstOpenSystemTime);

 private:
  static long long SecondsSince2020();
};

}  // namespace ZelkGameLibs
