#pragma once
#include <any>
#include <string>

#include "engine/routine/routine.h"
#include "framework/core/h_action.h"
#include "services/ads/ad_type.h"

class AdsManager;

// The ad calls of game code. A completed rewarded ad is granted by AdsInit::OnRewardPlayFinsish;
// an interstitial request ends in one of its two callbacks within 2 s. A null policy (no SDK
// root) answers as if no ad were available.
class AdsManagerEX {
 public:
  AdsManagerEX() = delete;

  // Shows the wait panel and asks for a rewarded ad for the purpose. No ad after the 2 s wait:
  // the panel hides, the toast "Ad Error", then `failed` with "error". A capped request, a
  // display failure or a skipped ad answer nothing.
  static void TryShowRewardAds(AdsManager* policy, AdType type, H_Action<std::string> failed = {},
                               std::any source = {});
  // With the current page of the song catalogue.
  static void ShowInterstitialVideo(AdsManager* policy, AdType type, H_Action<> finish,
                                    H_Action<> failed, bool wait = false);
  static void ShowInterstitialVideoWithPage(AdsManager* policy, AdType type,
                                            const std::string& page, H_Action<> finish,
                                            H_Action<> failed, bool wait = false);
  // Load one when none is ready.
  static void CacheReward(AdsManager* policy);
  static void CacheIntersition(AdsManager* policy);

  // The interstitial hand-over: whether the policy answered, and how.
  static bool& callEndEvent();
  static bool& failed();
  static H_Action<>& finishCallback();
  static H_Action<>& failedCallback();

 private:
  static engine::Routine HandOver();
};
