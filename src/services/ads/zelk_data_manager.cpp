/*
 * Keeps two kinds of state behind static accessors: the app-open gate lives in memory, one Gate
 * per world, while the flags and counters are read from and written to PlayerPrefs on each call.
 * The two day counters share one saved reset date, so reading either of them can zero both.
 */
#include "services/ads/zelk_data_manager.h"

#include <cstdio>

#include "engine/app/player_prefs.h"
#include "framework/core/utils.h"
#include "framework/core/world_local.h"

namespace ZelkGameLibs {
namespace {
struct Gate {
  bool canShowOpenAd = true;
  engine::DateTime lastOpenAdTime = engine::WallClock::Now();
};
Gate& G() { return framework::WorldLocal<Gate>(); }

constexpr const char* kLimitDate = "lastAdvAdiLimitDate";

// Text that does not parse, or has a month or day out of range, gives 2000-01-01, so an unreadable
// saved date counts as old and the next counter read starts a new day.
engine::DateTime ParseDay(const std::string& text) {
  engine::DateTime day{2000, 1, 1};
  int y = 0, m = 0, d = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d) == 3 && m >= 1 && m <= 12 && d >= 1 &&
      d <= 31)
    day = engine::DateTime{y, m, d};
  return day;
}

void ResetDayCountersWhenNewDay() {
  engine::DateTime now = engine::WallClock::Now();
  if (!Utils::IsNewerDay(now, ParseDay(DataManager::lastAdvAdiLimitDate()))) return;
  engine::PlayerPrefs::SetInt("DayAdvCount", 0);
  engine::PlayerPrefs::SetInt("DayAdiCount", 0);
  // The first ten characters keep just the date, the form ParseDay reads. Without this write, each
  // later read today would zero the counters again.
  DataManager::set_lastAdvAdiLimitDate(now.ToString().substr(0, 10));
}
}  // namespace

bool DataManager::CanShowOpenAd() { return G().canShowOpenAd; }
void DataManager::set_CanShowOpenAd(bool value) { G().canShowOpenAd = value; }
engine::DateTime DataManager::LastOpenAdTime() { return G().lastOpenAdTime; }
void DataManager::set_LastOpenAdTime(const engine::DateTime& value) { G().lastOpenAdTime = value; }

bool DataManager::IsVIP() { return engine::PlayerPrefs::GetInt("IsVIP", 0) == 1; }
void DataManager::set_IsVIP(bool value) { engine::PlayerPrefs::SetInt("IsVIP", value ? 1 : 0); }
int DataManager::DayAdvCount() {
  ResetDayCountersWhenNewDay();
  return engine::PlayerPrefs::GetInt("DayAdvCount", 0);
}
// Writes without the day check, so read the counter first: over a reset date from yesterday, a
// bare write of 5 is zeroed by the next read.
void DataManager::set_DayAdvCount(int value) { engine::PlayerPrefs::SetInt("DayAdvCount", value); }
int DataManager::DayAdiCount() {
  ResetDayCountersWhenNewDay();
  return engine::PlayerPrefs::GetInt("DayAdiCount", 0);
}
void DataManager::set_DayAdiCount(int value) { engine::PlayerPrefs::SetInt("DayAdiCount", value); }
std::string DataManager::lastAdvAdiLimitDate() {
  return engine::PlayerPrefs::GetString(kLimitDate, "2000-01-01");
}
void DataManager::set_lastAdvAdiLimitDate(const std::string& value) {
  engine::PlayerPrefs::SetString(kLimitDate, value);
}
int DataManager::FinishGameTimes() { return engine::PlayerPrefs::GetInt("FinishGameTimes", 0); }
void DataManager::set_FinishGameTimes(int value) {
  engine::PlayerPrefs::SetInt("FinishGameTimes", value);
}
bool DataManager::RemoveInterAd() { return engine::PlayerPrefs::GetInt("RemoveInterAd", 0) == 1; }
void DataManager::set_RemoveInterAd(bool value) {
  engine::PlayerPrefs::SetInt("RemoveInterAd", value ? 1 : 0);
}

}  // namespace ZelkGameLibs
