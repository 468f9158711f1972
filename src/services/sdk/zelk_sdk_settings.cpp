/*
 * Registers the settings asset type and passes its fields to a visitor, each under its name, after
 * those of the base class. The names are plain strings, so renaming a member does not rename its
 * entry, and a new member needs its own line here to be visited.
 */
#include "services/sdk/zelk_sdk_settings.h"

ENGINE_REGISTER(ZelkSDKSettings);

void ZelkSDKSettings::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("appKey", appKey);
  v("useAd", useAd);
  v("rewardAdId", rewardAdId);
  v("interAdId", interAdId);
  v("bannerId", bannerId);
  v("interAdId_2", interAdId_2);
  v("viradaUrl", viradaUrl);
  v("useOpenAd", useOpenAd);
  v("useInterReward", useInterReward);
  v("useInterAdDoubleId", useInterAdDoubleId);
  v("useIap", useIap);
  v("openAdId1", openAdId1);
  v("openAdId2", openAdId2);
  v("openAdId3", openAdId3);
  v("interRewardId", interRewardId);
  v("interAdTimeInterval", interAdTimeInterval);
  v("openAdTimeInterval", openAdTimeInterval);
  // This switch, useAppsFlyer, useBigo and bigoId are visited here but have no counterpart in
  // ZelkSdkData.
  v("useShuShu", useShuShu);
  v("useAppsFlyer", useAppsFlyer);
  v("useUmeng", useUmeng);
  v("umengId", umengId);
  v("thinkingDataAppId", thinkingDataAppId);
  v("thinkingDataServerUrl", thinkingDataServerUrl);
  v("ntpServer", ntpServer);
  v("openAdUnitId", openAdUnitId);
  v("useBigo", useBigo);
  v("bigoId", bigoId);
}
