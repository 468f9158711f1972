#pragma once
#include <any>

// Values of the running app shared by start-up, analytics and the ad policy. Nothing is saved;
// each world (one run of the app) starts from the defaults, so the ad caps count per launch.
// (The SDK side's saved counters and the app-open gate are ZelkGameLibs::DataManager.)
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
};
