/*
 * Wraps the report queues, the saved show counts and the app-open hold for the ad code, with no
 * state of its own.
 */
#include "services/ads/ad_reports.h"

#include "engine/app/player_prefs.h"
#include "framework/core/game_log.h"
#include "framework/core/utils.h"
#include "services/ads/zelk_data_manager.h"
#include "services/analytics/analytic_helper.h"
#include "services/sdk/zelk_sdk_controller.h"

namespace ad_reports {

void Firebase(const std::string& name, const nlohmann::ordered_json& properties,
              const std::vector<FireEventType>& services) {
  ZelkGameLibs::AnalyticHelper::FireEvent(name, properties, services);
}

void ThinkingData(const std::string& name, const nlohmann::ordered_json& properties) {
  ZelkGameLibs::AnalyticHelper::FireEvent(name, properties, {FireEventType::ShuShu});
}

// A name not saved yet reads as 0, so its first show saves and sends 1. The same string is the
// preference key and the property key.
void CountShow(const std::string& preference) {
  const int count = engine::PlayerPrefs::GetInt(preference, 0) + 1;
  engine::PlayerPrefs::SetInt(preference, count);
  ZelkGameLibs::AnalyticHelper::AddUserSet(
      preference, std::make_shared<ReportDictionary>(ReportDictionary{{preference, count}}));
}

void HoldOpenAds(int seconds) {
  ZelkGameLibs::Utils::SetOpenAdWaitTime(seconds);
  ZelkGameLibs::DataManager::set_CanShowOpenAd(false);
}

// Has to undo both halves of HoldOpenAds, the wait time and the flag.
void ReleaseOpenAds() {
  ZelkGameLibs::Utils::SetOpenAdWaitTime(0);
  ZelkGameLibs::DataManager::set_CanShowOpenAd(true);
}

// False without the controller or its settings, which leaves callers on the first interstitial
// unit.
bool UseInterAdDoubleId() {
  ZelkSdkController* sdk = ZelkSdkController::Instance();
  return sdk && sdk->ZelkSdkData && sdk->ZelkSdkData->useInterAdDoubleId;
}

}  // namespace ad_reports
