/*
 * Drives the ad mediation SDK for the ad policy and turns its callbacks into policy events. init
 * starts StartSdk, which copies the settings, initialises the SDK, subscribes the callbacks and
 * only then creates the banner. From there the callbacks carry the control: load results drive the
 * retry counters, a closed or undisplayed full-screen ad is reloaded, and show, reward and close
 * results go to AdsManager. The policy calls back in through the cache, show and availability
 * methods, and its LastInterAdShowed tells cacheInterstitialVideo which unit to load again.
 */
#include "services/ads/ad_max.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/platform/ad_mediation_sdk.h"
#include "engine/platform/network_reachability.h"
#include "engine/routine/waits.h"
#include "engine/scene/game_object.h"
#include "services/ads/ad_max_type.h"
#include "services/ads/ad_reports.h"
#include "services/ads/ads_manager.h"
#include "services/ads/open_ad_manager.h"
#include "services/analytics/virada.h"
#include "services/sdk/crash_report_keys.h"
#include "services/sdk/zelk_sdk_controller.h"

ENGINE_REGISTER(AdMax);

namespace {
using engine::AdError;
using engine::AdFormat;
using engine::AdInfo;
using engine::AdMediationSdk;
using UnitInfo = engine::Delegate<void(const std::string&, const AdInfo&)>;
using UnitError = engine::Delegate<void(const std::string&, const AdError&)>;
using UnitErrorInfo = engine::Delegate<void(const std::string&, const AdError&, const AdInfo&)>;
using UnitReward =
    engine::Delegate<void(const std::string&, const engine::AdReward&, const AdInfo&)>;

constexpr double kLongestRetry = 64;

bool Reachable() {
  return engine::DeviceNetwork::internetReachability() != engine::NetworkReachability::NotReachable;
}
// Loads the unit named by the callback, so with two interstitial units the one that closed or
// failed to display is requested again.
void Reload(AdFormat format, const std::string& unit) {
  if (Reachable()) AdMediationSdk::LoadAd(format, unit);
}
// May be null, since AdsManager clears its instance when destroyed, so callers test it and do not
// keep it from one callback to the next.
AdsManager* Policy() { return AdsManager::Instance(); }
}  // namespace

void AdMax::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("appKey", appKey);
  v("openDebug", openDebug);
}

void AdMax::Debug(const std::string& line) const {
  if (openDebug) engine::Log::Info("AdMax: " + line);
}

void AdMax::init() {
  // initialized turns true only when the SDK reports back, so starting_ covers the time until then
  // and stops a second StartSdk from subscribing every callback twice.
  if (initialized || starting_) {
    engine::Log::Error("AdMax: the ad SDK is already initialised");
    return;
  }
  starting_ = true;
  StartCoroutine(StartSdk());
}

engine::Routine AdMax::StartSdk() {
  ZelkSdkController* controller = ZelkSdkController::Instance();
  if (controller && controller->ZelkSdkData) {
    const ZelkSdkData& data = *controller->ZelkSdkData;
    appKey = data.appKey;
    AdMaxType::set_Reward_Android(data.rewardAdId);
    AdMaxType::set_Interstitial_android(data.interAdId);
    AdMaxType::set_Interstitial_android_new(data.interAdId_2);
    AdMaxType::set_BannerId(data.bannerId);
  } else {
    // appKey then keeps the value from its field, and the unit ids stay as they were.
    engine::Log::Error("AdMax: no SDK settings");
  }
  AdMediationSdk::SetSdkKey(appKey);
  co_await engine::NextFrame{};
  AdMediationSdk::InitializeSdk();
  Debug("initialising the SDK");
  co_await engine::NextFrame{};
  if (Virada* revenue = Virada::Instance()) revenue->InitVirada();
  // The callbacks must be in place before CreateBanner, or the result of the first banner load
  // could be missed.
  Subscribe();
  if (AdsManager* policy = Policy())
    policy->CreateBanner(AdMaxType::BannerId(),
                         static_cast<int>(engine::BannerPosition::BottomCenter));
  co_await engine::NextFrame{};
  // Created last, as a sibling of this object, so the app-open ads start after the SDK key is set.
  engine::GameObject* openAd = engine::GameObject::New("OpenAD");
  openAd->transform()->SetParent(gameObject()->transform()->parent(), false);
  openAd->AddComponent<OpenAdManager>();
}

// Connects the SDK's callbacks for each format to this object. AdLoadedNum goes up on load
// failures as well as successes, so it counts finished load attempts and not available ads.
// Revenue is taken from a different event per format: displayed for interstitials, rewardReceived
// for rewarded ads and revenuePaid for banners.
void AdMax::Subscribe() {
  engine::AdFormatCallbacks& inter = AdMediationSdk::Callbacks(AdFormat::Interstitial);
  inter.clicked += UnitInfo(this, [](const std::string&, const AdInfo&) {
    if (AdsManager* p = Policy()) p->InterstitialAdClickedEvent();
  });
  inter.loaded += UnitInfo(this, [this](const std::string& unit, const AdInfo&) {
    Debug("interstitial loaded " + unit);
    // A success starts the retry series over, so the next failure waits 2 s again.
    retryInterAttempt = 0;
    if (AdsManager* p = Policy()) {
      ++p->AdLoadedNum;
      p->InterstitialAdReadyEvent();
    }
  });
  inter.loadFailed += UnitError(this, [this](const std::string& unit, const AdError& e) {
    OnInterstitialLoadFailed(unit, e);
  });
  inter.displayFailed +=
      UnitErrorInfo(this, [](const std::string& unit, const AdError&, const AdInfo&) {
        if (AdsManager* p = Policy()) p->InterstitialAdDisplayFailEvent();
        Reload(AdFormat::Interstitial, unit);
      });
  inter.hidden += UnitInfo(this, [](const std::string& unit, const AdInfo&) {
    Reload(AdFormat::Interstitial, unit);
    if (AdsManager* p = Policy()) p->InterstitialAdClosedEvent();
  });
  inter.hidden += UnitInfo(this, [](const std::string&, const AdInfo&) {
    CrashReportKeys::SetCustomKey("ShowInterstitialAds", "false");
  });
  inter.displayed += UnitInfo(this, [this](const std::string&, const AdInfo& info) {
    CrashReportKeys::SetCustomKey("ShowInterstitialAds", "true");
    CalRevenue(info.revenue);
  });

  engine::AdFormatCallbacks& reward = AdMediationSdk::Callbacks(AdFormat::Rewarded);
  reward.loaded += UnitInfo(this, [this](const std::string& unit, const AdInfo&) {
    Debug("rewarded loaded " + unit);
    retryRewardAttempt = 0;
    if (AdsManager* p = Policy()) ++p->AdLoadedNum;
  });
  reward.loadFailed += UnitError(
      this, [this](const std::string& unit, const AdError& e) { OnRewardedLoadFailed(unit, e); });
  reward.displayFailed +=
      UnitErrorInfo(this, [](const std::string& unit, const AdError&, const AdInfo&) {
        Reload(AdFormat::Rewarded, unit);
        if (AdsManager* p = Policy()) p->RewardedVideoAdShowFailedEvent();
      });
  reward.displayed += UnitInfo(this, [](const std::string&, const AdInfo&) {
    if (AdsManager* p = Policy()) p->RewardedVideoAdDidOpen();
  });
  reward.clicked += UnitInfo(this, [](const std::string&, const AdInfo&) {
    if (AdsManager* p = Policy()) p->RewardedVideoAdDidClick();
  });
  // The policy's close event tells a reward from a skip by the play state, so rewardReceived has
  // to arrive before hidden for the reward to count.
  reward.hidden += UnitInfo(this, [](const std::string& unit, const AdInfo&) {
    Reload(AdFormat::Rewarded, unit);
    if (AdsManager* p = Policy()) p->RewardedVideoAdDidClose();
  });
  reward.hidden += UnitInfo(this, [](const std::string&, const AdInfo&) {
    CrashReportKeys::SetCustomKey("ShowRewardAds", "false");
  });
  reward.rewardReceived +=
      UnitReward(this, [](const std::string&, const engine::AdReward&, const AdInfo&) {
        if (AdsManager* p = Policy()) p->RewardedVideoAdDidGiven();
      });
  // Revenue counts here and not on displayed, so a rewarded ad closed without its reward adds
  // none.
  reward.rewardReceived +=
      UnitReward(this, [this](const std::string&, const engine::AdReward&, const AdInfo& info) {
        CrashReportKeys::SetCustomKey("ShowRewardAds", "true");
        CalRevenue(info.revenue);
      });

  engine::AdFormatCallbacks& banner = AdMediationSdk::Callbacks(AdFormat::Banner);
  banner.loadFailed += UnitError(this, [this](const std::string& unit, const AdError&) {
    if (AdsManager* p = Policy()) {
      ++p->AdLoadedNum;
      p->CreateBanner(unit, static_cast<int>(engine::BannerPosition::BottomCenter));
    }
    bannerStatus = BANNER_STATUS::FAILED;
  });
  banner.loaded += UnitInfo(this, [this](const std::string&, const AdInfo&) {
    if (AdsManager* p = Policy()) {
      p->BannerLoaded = true;
      ++p->AdLoadedNum;
    }
    bannerStatus = BANNER_STATUS::LOADED;
  });
  banner.revenuePaid +=
      UnitInfo(this, [this](const std::string&, const AdInfo& info) { CalRevenue(info.revenue); });

  AdMediationSdk::sdkInitialized() += engine::Delegate<void()>(this, [this] {
    initialized = true;
    Debug("SDK initialised");
  });
}

// Counts the attempt, then doubles 1 once per attempt, stopping as soon as the value passes 64.
// Attempt 1 gives 2 and attempt 6 gives 64; attempt 7 reaches 128, so the counter returns to 0 and
// the delay is 0, and the failure after that waits 2 s again.
double AdMax::NextRetryDelay(int& attempt) {
  ++attempt;
  double delay = 1;
  for (int i = 0; i < attempt && delay <= kLongestRetry; ++i) delay *= 2;
  if (delay > kLongestRetry) {
    attempt = 0;
    delay = 0;
  }
  return delay;
}

// Waits, then asks for the load again. A further failure comes back through the load-failed
// handler, which starts the next RetryAfter; without reachability no load is requested, so no
// failure follows and the series rests until another load.
engine::Routine AdMax::RetryAfter(double seconds, bool rewarded) {
  if (seconds > 0) co_await engine::WaitForSeconds(static_cast<float>(seconds));
  if (rewarded) {
    LoadRewardedAd();
  } else {
    LoadInterstitial();
  }
}

// retryInterAttempt is shared by both interstitial units, so a failure of either moves the same
// series on.
void AdMax::OnInterstitialLoadFailed(const std::string& unit, const AdError& error) {
  Debug("interstitial load failed " + unit + " " + std::to_string(error.code));
  if (AdsManager* p = Policy()) ++p->AdLoadedNum;
  const double delay = NextRetryDelay(retryInterAttempt);
  if (AdsManager* p = Policy()) p->InterstitialAdLoadFailedEvent();
  StartCoroutine(RetryAfter(delay, false));
}

void AdMax::OnRewardedLoadFailed(const std::string& unit, const AdError& error) {
  Debug("rewarded load failed " + unit + " " + std::to_string(error.code));
  if (AdsManager* p = Policy()) ++p->AdLoadedNum;
  StartCoroutine(RetryAfter(NextRetryDelay(retryRewardAttempt), true));
  if (AdsManager* p = Policy()) p->RewardedVideoAdShowFailedEvent();
}

// Goes through cacheInterstitialVideo, so a retry picks its units by the last shown ad and not by
// the unit that failed.
void AdMax::LoadInterstitial() {
  if (Reachable()) cacheInterstitialVideo();
}

void AdMax::LoadRewardedAd() {
  if (Reachable()) AdMediationSdk::LoadAd(AdFormat::Rewarded, AdMaxType::Reward_Android());
}

bool AdMax::isAdVideoAvailable() {
  return AdMediationSdk::IsAdReady(AdFormat::Rewarded, AdMaxType::Reward_Android());
}

void AdMax::cacheAdVideo() {
  AdMediationSdk::LoadAd(AdFormat::Rewarded, AdMaxType::Reward_Android());
}

void AdMax::showAdVideo() { showAdVideo(AdMaxType::Reward_Android()); }

void AdMax::showAdVideo(const std::string& placement) {
  Debug("show rewarded " + placement);
  AdMediationSdk::ShowAd(AdFormat::Rewarded, AdMaxType::Reward_Android());
}

bool AdMax::isInterstitialVideoAvailable() {
  return AdMediationSdk::IsAdReady(AdFormat::Interstitial, AdMaxType::Interstitial_android());
}

bool AdMax::isInterstitialVideoAvailable_New() {
  return AdMediationSdk::IsAdReady(AdFormat::Interstitial, AdMaxType::Interstitial_android_new());
}

// With one id in use, only the first unit is loaded. With two, the unit shown last is loaded
// again: after SettlementWnd only the first, after OtherWnd only the second, and after None, or
// without a policy, both.
void AdMax::cacheInterstitialVideo() {
  const std::string& first = AdMaxType::Interstitial_android();
  const std::string& second = AdMaxType::Interstitial_android_new();
  if (!ad_reports::UseInterAdDoubleId()) {
    AdMediationSdk::LoadAd(AdFormat::Interstitial, first);
    return;
  }
  AdsManager* p = Policy();
  const ::LastInterAdShowed last = p ? p->LastInterAdShowed : ::LastInterAdShowed::None;
  if (last != ::LastInterAdShowed::OtherWnd) AdMediationSdk::LoadAd(AdFormat::Interstitial, first);
  if (last != ::LastInterAdShowed::SettlementWnd)
    AdMediationSdk::LoadAd(AdFormat::Interstitial, second);
}

void AdMax::showInterstitialVideo() {
  AdsManager* p = Policy();
  // Recorded before the show, so that a load requested from a callback of this ad already sees
  // which unit was used.
  if (p) p->LastInterAdShowed = ::LastInterAdShowed::SettlementWnd;
  AdMediationSdk::ShowAd(AdFormat::Interstitial, AdMaxType::Interstitial_android());
  if (p) p->InterstitialAdShowEvent();
}

void AdMax::showInterstitialVideo_New() {
  AdsManager* p = Policy();
  // OtherWnd stands for the second unit, even when the settlement page fell back to it.
  if (p) p->LastInterAdShowed = ::LastInterAdShowed::OtherWnd;
  AdMediationSdk::ShowAd(AdFormat::Interstitial, AdMaxType::Interstitial_android_new());
  if (p) p->InterstitialAdShowEvent();
}

void AdMax::showDebugView() {
  AdMediationSdk::SetVerboseLogging(true);
  AdMediationSdk::ShowMediationDebugger();
}

void AdMax::CalRevenue(double revenue) {
  if (Virada* virada = Virada::Instance()) virada->ImpressionSuccessRevenue001Event(revenue);
}
