#pragma once
#include <string>

class ZelkSDKSettings;

// The run-time copy of the SDK settings that the ad and analytics side reads.
struct ZelkSdkData {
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
  bool useUmeng = false;
  std::string umengId;
  // Public identifiers of the services, kept here beside the unit ids.
  std::string thinkingDataAppId;
  std::string thinkingDataServerUrl;  // the analytics receiver, https
  std::string ntpServer;              // the time server the analytics clock is calibrated on
  std::string openAdUnitId;           // the app-open ad unit

  static ZelkSdkData CopyOf(const ZelkSDKSettings& settings);
};
