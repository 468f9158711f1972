/*
 * Answers questions about the device, the calendar and content locks. The lock timing rests on one
 * float preference: SetTimeWhenFirstOpen stores the seconds since 2020 there, GetTimeByFirstOpen
 * subtracts them from the current count, and CheckUnlock compares the difference with the lock's
 * number.
 */
#include "framework/core/utils.h"

#include "engine/app/player_prefs.h"
#include "engine/app/screen.h"
#include "framework/core/game_log.h"
#include "framework/core/text_conversion.h"
#include "services/ads/zelk_data_manager.h"
#include "services/sdk/platform_call_mgr.h"
#include "services/sdk/zelk_sdk_controller.h"

namespace ZelkGameLibs {

bool Utils::IsNewerDay(const engine::DateTime& time0, const engine::DateTime& time1) {
  if (!(time0 > time1)) return false;
  // With time0 known to be later, one larger field is enough to prove a later date: 2024-01-01
  // against 2023-12-31 passes on the year. The check above is needed because day 31 against day 1
  // would otherwise pass for an earlier month.
  return time0.year > time1.year || time0.month > time1.month || time0.day > time1.day;
}

std::string Utils::GetCountryCode() { return GetMobileCountryCode(); }

std::string Utils::GetMobileCountryCode() {
  return PlatformCallMgr::Instance().PlatformCall().GetCountryCode();
}

void Utils::SetOpenAdWaitTime(int seconds, bool /*autoBack*/, int /*unused*/) {
  ZelkSdkController* sdk = ZelkSdkController::Instance();
  if (!sdk || !sdk->ZelkSdkData || !sdk->ZelkSdkData->useOpenAd) return;
  // The stored time lies ahead of the clock: 30 seconds set at 10:00:00 store 10:00:30.
  DataManager::set_LastOpenAdTime(engine::WallClock::Now().AddSeconds(seconds));
  GameLog::Debug("[SetOpenAdWaitTime]" + std::to_string(seconds));
}

int Utils::DeviceLevel() {
  int memory = engine::SystemInfo::systemMemorySize();
  float g = static_cast<float>(memory) / 1024.0f;
  // The upper bounds are exclusive: 3000 MB is about 2.93 and gives level 2, while 3072 MB is
  // exactly 3 and gives level 3.
  int level = g < 2 ? 1 : g < 3 ? 2 : g < 4 ? 3 : 4;
  GameLog::Debug("DeviceLevel:" + std::to_string(level) + ", memorySize:" + std::to_string(memory) +
                 ", memorySizeG:" + framework::NumberText(g));
  return level;
}

bool Utils::IsPad() {
  // The casts prevent an integer division. 1536 by 2048 gives 0.75 and counts as a pad, 1080 by
  // 1920 gives 0.5625 and does not.
  return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) > 0.6f;
}

float Utils::ComputeFowardLength(float deltaTime, float bpm, float minLength) {
  return deltaTime * bpm / minLength;
}

long long Utils::SecondsSince2020() {
  engine::DateTime start{2020, 1, 1, 0, 0, 0, 0};
  return (engine::WallClock::Now().ToUnixMillis() - start.ToUnixMillis()) / 1000;
}

float Utils::GetTimeByFirstOpen(const std::string& firstOpenSystemTime) {
  // A preference not yet written reads as 0, and the result is then the full count since 2020, so
  // SetTimeWhenFirstOpen has to run first.
  auto stored = static_cast<long long>(engine::PlayerPrefs::GetFloat(firstOpenSystemTime, 0.0f));
  return static_cast<float>(SecondsSince2020() - stored);
}

void Utils::SetTimeWhenFirstOpen(const std::string& firstOpenSystemTime) {
  float stored = engine::PlayerPrefs::GetFloat(firstOpenSystemTime, 0.0f);
  // Zero stands for "not stored yet"; a later call keeps the first time unless it lies in the
  // future.
  if (stored == 0.0f) {
    engine::PlayerPrefs::SetFloat(firstOpenSystemTime, static_cast<float>(SecondsSince2020()));
  } else if (stored > static_cast<float>(SecondsSince2020())) {
    ForceSetTimeFirstOpen(firstOpenSystemTime);  // the clock went back
  }
}

void Utils::ForceSetTimeFirstOpen(const std::string& firstOpenSystemTime) {
  engine::PlayerPrefs::SetFloat(firstOpenSystemTime, static_cast<float>(SecondsSince2020()));
}

bool Utils::CheckUnlock(const std::string& prefName, int Id, int lockType, int lockNum,
                        const std::string& firstOpenSystemTime) {
  bool unlocked = engine::PlayerPrefs::GetInt(prefName + std::to_string(Id), 0) == 1;
  if (lockType == 1) return true;
  // A lockNum of 86400 opens one day after the stored first launch; a preference of 1 opens it
  // earlier.
  if (lockType == 6) return unlocked || GetTimeByFirstOpen(firstOpenSystemTime) >= static_cast<float>(lockNum);
  return unlocked;
}

}  // namespace ZelkGameLibs
