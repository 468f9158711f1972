#pragma once
#include <string>

#include "engine/assets/settings_asset.h"
#include "engine/core/fields.h"

// The SDK settings asset ("ZelkSDKSettings"): ad SDK key, unit ids, feature switches and the
// revenue-threshold address. Shipped values live in the asset.
class ZelkSDKSettings : public engine::SettingsAsset {
  ENGINE_OBJECT(ZelkSDKSettings, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "ZelkSDKSettings";

  void Fields(engine::FieldVisitor& v) override;

  std::string appKey;
  bool useAd = false;
  std::string rewardAdId;
  std::string interAdId;
  std::string bannerId;
  std::string interAdId_2;
  std::string viradaUrl;
  bool useOpenAd = false;
  bool useInterReward = false;
  bool useInterAdDoubleId = false;
  bool useIap = false;
  std::string openAdId1;
  std::string openAdId2;
  std::string openAdId3;
  std::string interRewardId;
  float interAdTimeInterval = 0;
  float openAdTimeInterval = 0;
  bool useShuShu = false;
  bool useAppsFlyer = false;
  bool useUmeng = false;
  std::string umengId;
  // Public identifiers of the services, kept here beside the unit ids.
  std::string thinkingDataAppId;
  std::string thinkingDataServerUrl;  // the analytics receiver, https
  std::string ntpServer;              // the time server the analytics clock is calibrated on
  std::string openAdUnitId;           // the app-open ad unit
  bool useBigo = false;
  std::string bigoId;
};
