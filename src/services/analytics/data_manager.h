#pragma once
#include <any>

#include "engine/time/wall_clock.h"

namespace ZelkGameLibs {

// Values of the running app shared by start-up, analytics and the ad policy. Nothing is saved;
// each world (one run of the app) starts from the defaults.
class DataManager {
 public:
  static bool FirstGame();
  static void set_FirstGame(bool value);
  static int DayAdvCount();
  static void set_DayAdvCount(int value);
  static int DayAdiCount();
  static void set_DayAdiCount(int value);
  static bool IsVIP();
  static void set_IsVIP(bool value);
  static bool RemoveInterAd();
  static void set_RemoveInterAd(bool value);
  static float TotalPayNum();
  static void set_TotalPayNum(float value);
  static int ATTResult();
  static void set_ATTResult(int value);
  static std::any& SelectedPlayerId();
  static std::any& SettlementTimes();
  // Local time; starts at the moment the class is first used in the world.
  static engine::DateTime LastOpenAdTime();
  static void set_LastOpenAdTime(const engine::DateTime& value);
};

}  // namespace ZelkGameLibs
