#pragma once
#include <string>

#include "engine/time/wall_clock.h"

namespace ZelkGameLibs {

// The app-open gate's shared values, and saved-preference counters the SDK side offers. These
// counters are not the ad caps (those count in memory in ::DataManager).
class DataManager {
 public:
  // Cleared while a rewarded ad or an interstitial is on screen.
  static bool CanShowOpenAd();
  static void set_CanShowOpenAd(bool value);
  // App-open ads wait until this local time; starts at the first use in the world.
  static engine::DateTime LastOpenAdTime();
  static void set_LastOpenAdTime(const engine::DateTime& value);

  // Saved preferences ("IsVIP", "DayAdvCount", "DayAdiCount", "lastAdvAdiLimitDate",
  // "FinishGameTimes", "RemoveInterAd"). Reading a day counter first resets both when today is
  // a later day than the last reset.
  static bool IsVIP();
  static void set_IsVIP(bool value);
  static int DayAdvCount();
  static void set_DayAdvCount(int value);
  static int DayAdiCount();
  static void set_DayAdiCount(int value);
  // "yyyy-MM-dd"; "2000-01-01" until the first reset.
  static std::string lastAdvAdiLimitDate();
  static void set_lastAdvAdiLimitDate(const std::string& value);
  static int FinishGameTimes();
  static void set_FinishGameTimes(int value);
  static bool RemoveInterAd();
  static void set_RemoveInterAd(bool value);
};

}  // namespace ZelkGameLibs
