/*
 * Copies the settings by value, field by field, so a later change to the asset does not reach data
 * already copied. A new setting that run-time code needs must be added to both types, to this list
 * and to the asset's Fields.
 */
#include "services/sdk/zelk_sdk_data.h"

#include "services/sdk/zelk_sdk_settings.h"

ZelkSdkData ZelkSdkData::CopyOf(const ZelkSDKSettings& s) {
  ZelkSdkData d;
  d.appKey = s.appKey;
  d.useAd = s.useAd;
  d.rewardAdId = s.rewardAdId;
  d.interAdId = s.interAdId;
  d.bannerId = s.bannerId;
  d.interAdId_2 = s.interAdId_2;
  d.viradaUrl = s.viradaUrl;
  d.useOpenAd = s.useOpenAd;
  d.useInterReward = s.useInterReward;
  d.useInterAdDoubleId = s.useInterAdDoubleId;
  d.useIap = s.useIap;
  d.openAdId1 = s.openAdId1;
  d.openAdId2 = s.openAdId2;
  d.openAdId3 = s.openAdId3;
  d.interRewardId = s.interRewardId;
  d.interAdTimeInterval = s.interAdTimeInterval;
  d.openAdTimeInterval = s.openAdTimeInterval;
  d.useUmeng = s.useUmeng;
  d.umengId = s.umengId;
  d.thinkingDataAppId = s.thinkingDataAppId;
  d.thinkingDataServerUrl = s.thinkingDataServerUrl;
  d.ntpServer = s.ntpServer;
  d.openAdUnitId = s.openAdUnitId;
  return d;
}
