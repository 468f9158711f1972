#pragma once
#include <any>
#include <string>

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/time/wall_clock.h"
#include "framework/core/h_action.h"
#include "services/ads/ad_network.h"
#include "services/ads/ad_play_state.h"

// The game's ad policy, one component on the SDK root: per-launch caps, the interstitial
// spacing, the VIP and no-interstitial flags, the wait for a rewarded ad still loading, the
// choice of interstitial unit, the banner, the play state of the current full-screen ad, the
// app-open gate's holds, and the reports of every request, show, click and close. Game code
// asks through AdsManagerEX; the banner and the debugger are called directly.
class AdsManager : public engine::Behaviour {
  ENGINE_OBJECT(AdsManager, engine::Behaviour)

 public:
  // Null until the policy wakes.
  static AdsManager* Instance();

  // ---- called by game code ----
  // Nothing for a VIP or while the run core has ads off.
  void ShowBanner();
  void HideBanner();
  // As ShowBanner, once a run has been finished (no ads-off test).
  void ShowBannerNotFirst();
  void ShowDebugView();
  bool IsAdVideoAvailable();
  bool IsInterstitVideoAvailable();
  AdNetwork::BANNER_STATUS GetBannerStatus();

  // The requests, made through AdsManagerEX. A rewarded request over the cap raises the fail
  // events only; its failure callback is not called.
  void TryShowRewardAds(const std::string& rewardType, const std::string& page,
                        const std::string& situation, H_Action<std::string> failCallback,
                        std::any fromSource, bool waitForLoad);
  // Always ends in one of the two callbacks, at once.
  void ShowInterstitialVideo(const std::string& interstitialType, const std::string& page,
                             const std::string& situation, H_Action<> successCallback,
                             H_Action<> failCallback, bool waitForLoad);
  // First load of the full-screen ads.
  void CheckAdLoad();
  void FirstLoadPrepareVideo() { CheckAdLoad(); }
  void SetAdPosition(const std::string& page, const std::string& positionType);
  double GetLastIntersTimeElapsedSeconds() const;
  double GetPrepareIntersTimeElapsedSeconds() const;
  double GetSettlementIntersTimeElapsedSeconds() const;

  // Each clears its event and adds the one listener.
  void AddRewardedViewCallback(H_Action<> callback);
  void AddRewardedViewNoCompleteCallback(H_Action<> callback);
  void AddRewardAdFailCallback(H_Action<> callback);
  void ClearAllAdCallback();
  void RemoveAllRewardListeners() { ClearAllAdCallback(); }

  // ---- callbacks from the ad network ----
  void InterstitialAdShowEvent();
  void InterstitialAdReadyEvent();
  void InterstitialAdClickedEvent();
  void InterstitialAdDisplayFailEvent();
  void InterstitialAdLoadFailedEvent();
  void InterstitialAdClosedEvent();
  void InterstitialAdShowFailedEvent();
  void RewardedVideoAdDidOpen();
  void RewardedVideoAdDidGiven();
  void RewardedVideoAdDidClick();
  void RewardedVideoAdShowFailedEvent();
  void RewardedVideoAdDidClose();
  void RewardedVideoAdSkipped();
  void SdkInitFinishEvent() {}
  // Bottom centre in practice; black background, 320 wide.
  void CreateBanner(const std::string& adUnitId, int position);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

  // ---- fields ----
  engine::Ref<AdNetwork> mAdNetwork;  // editor-set: the mediation wrapper
  int Adv_Max = 30;  // completed rewarded ads allowed per launch: the count may reach Adv_Max + 1
  int Adi_Max = 20;
  // The rewarded ad's play state; only its close reads it (GIVEN pays the reward).
  AdPlayState mAdPlayState = AdPlayState::NONE;
  // The interstitial's own: it may show or close while a rewarded ad plays, and must not touch
  // the rewarded ad's state.
  AdPlayState mInterPlayState = AdPlayState::NONE;
  ::LastInterAdShowed LastInterAdShowed = ::LastInterAdShowed::None;
  engine::DateTime m_LastIntersTime{1, 1, 1};
  engine::DateTime m_prepareIntersTime{1, 1, 1};
  engine::DateTime m_settlementIntersTime{1, 1, 1};
  std::string currentAdPosition;
  std::string currentAdType;
  std::string event_situation;
  std::string mRewardType;
  std::any mFromSource;
  std::string mInterstitialType = "ShowInts";
  bool mIsFirst = true;
  bool mIsFirstInters = true;
  bool AdiAvailable = false;
  float mAdsTime = 0;
  bool BannerLoaded = false;
  int AdLoadedNum = 0;
  bool isOpenAdDIYWnd = false;

  engine::Event<void()> m_onRewardAdDidClose;
  engine::Event<void()> m_onRewardAdNoCompleteClose;
  engine::Event<void()> m_onRewardAdFail;
  engine::Event<void()> m_onDayAdvCountUpperlimit;
  engine::Event<void()> m_onAdNotReady;
  H_ActionR<float> m_onAdWatingWnd;
  H_Action<> m_onAdWatingWndClose;
  H_Action<bool> m_onShowBanner;
  H_Action<> ShowIntersAdCallback;

  // The preference "isFirstOpenDIYSong" is 0.
  static bool isFirstOpenDIYSong();

 private:
  engine::Routine PrepareVideo(float delay, bool firstLoad);
  engine::Routine WaitForRewardLoad(std::string rewardType, H_Action<std::string> failCallback,
                                    std::any fromSource, bool waitForLoad);
  engine::Routine RetryShowRewardAds(std::string rewardType, std::any fromSource);
  void ShowRewardAds(const std::string& rewardType, std::any fromSource, bool waitForLoad);
  void LogState(const char* prefix, AdPlayState state);
  // The network, or null (logged) when the scene has none wired.
  AdNetwork* Network();
};
