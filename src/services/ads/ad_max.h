#pragma once
#include <string>

#include "engine/routine/routine.h"
#include "services/ads/ad_network.h"

namespace engine {
struct AdInfo;
struct AdError;
}  // namespace engine

// The ad network over the ad mediation SDK: copies the key and unit ids from the SDK settings,
// starts the SDK, forwards its callbacks to the ad policy, retries failed loads after 2, 4, 8,
// 16, 32 and 64 s, then at once, and again; reloads after every close; creates the banner and
// finally the app-open ads.
class AdMax : public AdNetwork {
  ENGINE_OBJECT(AdMax, AdNetwork)

 public:
  void init() override;
  bool isAdVideoAvailable() override;
  void cacheAdVideo() override;
  void showAdVideo() override;
  void showAdVideo(const std::string& placement) override;
  bool isInterstitialVideoAvailable() override;
  bool isInterstitialVideoAvailable_New() override;
  void cacheInterstitialVideo() override;
  void showInterstitialVideo() override;
  void showInterstitialVideo_New() override;
  void showDebugView() override;

  // Only while the device has network reachability.
  void LoadInterstitial();
  void LoadRewardedAd();
  void CalRevenue(double revenue);

  void Fields(engine::FieldVisitor& v) override;

  std::string appKey;
  int retryRewardAttempt = 0;
  int retryInterAttempt = 0;
  bool openDebug = false;

 private:
  engine::Routine StartSdk();
  void Subscribe();
  // The next retry's delay in seconds for that attempt counter (and the counter moved on).
  static double NextRetryDelay(int& attempt);
  engine::Routine RetryAfter(double seconds, bool rewarded);
  void Debug(const std::string& line) const;

  void OnInterstitialLoadFailed(const std::string& unit, const engine::AdError& error);
  void OnRewardedLoadFailed(const std::string& unit, const engine::AdError& error);

  bool starting_ = false;
};
