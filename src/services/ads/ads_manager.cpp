/*
 * Decides when full-screen ads and the banner may run, and turns their results into callbacks,
 * counts and reports. A rewarded request passes from TryShowRewardAds through WaitForRewardLoad to
 * ShowRewardAds; an interstitial is checked and shown in ShowInterstitialVideo. Both reach the SDK
 * through the AdNetwork, whose callbacks return to the event methods here and set the play states
 * that Update steps each frame. The page, situation and type stored with a request are read again
 * by the later event reports, so a new request replaces them for an ad still running.
 */
#include "services/ads/ads_manager.h"

#include "engine/app/player_prefs.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/platform/ad_mediation_sdk.h"
#include "engine/routine/waits.h"
#include "engine/time/time.h"
#include "framework/core/game_log.h"
#include "framework/core/world_local.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "services/ads/ad_max_type.h"
#include "services/ads/ad_reports.h"
#include "services/ads/ads_init.h"
#include "services/ads/zelk_data_manager.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/analytics/data_manager.h"

ENGINE_REGISTER(AdsManager);

namespace {
struct PolicySlot {
  engine::Ref<AdsManager> instance;
};
PolicySlot& Slot() { return framework::WorldLocal<PolicySlot>(); }

constexpr double kInterstitialSpacing = 20;
constexpr float kReloadEvery = 2;
// Seconds handed to HoldOpenAds when an ad starts; the close events release the hold sooner.
constexpr int kRewardedHold = 3600;
constexpr int kInterstitialHold = 60;

void TrackTimeLimit() {
  GameCore* core = GameCore::Instance();
  const std::string* song = core ? core->CurrentAudioItemDisName() : nullptr;
  AnalyticDataHelper::Track(Event_DataType::adi_show_timelimit,
                            EventProperties{{"page", SongManager::currentPage()},
                                            {"song_id", song ? *song : std::string()}});
}

// Divides by 1000.0 to keep the fraction, so 1500 ms gives 1.5.
double SecondsSince(const engine::DateTime& then) {
  return (engine::WallClock::Now().ToUnixMillis() - then.ToUnixMillis()) / 1000.0;
}

// One frame on: Load becomes PLAY, FAIL and CLOSE become NONE.
void StepPlayState(AdPlayState& state) {
  switch (state) {
    case AdPlayState::Load:
      state = AdPlayState::PLAY;
      break;
    case AdPlayState::FAIL:
    case AdPlayState::CLOSE:
      state = AdPlayState::NONE;
      break;
    // GIVEN stays as it is here, because RewardedVideoAdDidClose reads it later to tell a
    // completed ad from a skipped one.
    default:
      break;
  }
}
}  // namespace

AdsManager* AdsManager::Instance() { return Slot().instance.get(); }

void AdsManager::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("mAdNetwork", mAdNetwork);
  v("Adv_Max", Adv_Max);
  v("Adi_Max", Adi_Max);
  v("isOpenAdDIYWnd", isOpenAdDIYWnd);
}

void AdsManager::Awake() {
  Slot().instance = this;
  mAdsTime = engine::Time::time();
  mIsFirstInters = true;
  // Year 1 stands for no interstitial so far, which makes the first elapsed time huge and lets the
  // first request pass the spacing test.
  m_LastIntersTime = m_prepareIntersTime = m_settlementIntersTime = engine::DateTime{1, 1, 1};
}

void AdsManager::OnDestroy() {
  // Clears the slot only while it still points here, so a newer instance that took it over stays
  // reachable.
  if (Slot().instance.get() == this) Slot().instance.reset();
}

// Runs after Awake has set the instance, through which AdMax reaches the policy from its start
// routine and callbacks.
void AdsManager::Start() {
  if (AdNetwork* network = Network()) network->init();
}

AdNetwork* AdsManager::Network() {
  AdNetwork* network = mAdNetwork.get();
  if (!network) engine::Log::Error("AdsManager: no ad network");
  return network;
}

void AdsManager::OnApplicationPause(bool paused) {
  if (!paused) mAdsTime = engine::Time::time();
}

void AdsManager::Update() {
  StepPlayState(mAdPlayState);
  StepPlayState(mInterPlayState);
}

bool AdsManager::isFirstOpenDIYSong() {
  return engine::PlayerPrefs::GetInt("isFirstOpenDIYSong", 0) == 0;
}

void AdsManager::LogState(const char* prefix, AdPlayState state) {
  ZelkGameLibs::GameLog::Debug(
      std::string(prefix) +
      engine::EnumNameOf(engine::EnumNames<AdPlayState>(), static_cast<int>(state)));
}

// ---- banner and debugger ----

void AdsManager::ShowBanner() {
  if (DataManager::IsVIP() || !GameCore::OpenAds()) return;
  engine::AdMediationSdk::ShowBanner(AdMaxType::BannerId());
  if (AdNetwork* network = mAdNetwork.get())
    network->bannerStatus = AdNetwork::BANNER_STATUS::SHOWED;
  if (m_onShowBanner) m_onShowBanner(true);
}

// Differs from ShowBanner only in its condition: at least one finished game instead of
// GameCore::OpenAds.
void AdsManager::ShowBannerNotFirst() {
  if (DataManager::IsVIP() || ZelkGameLibs::DataManager::FinishGameTimes() <= 0) return;
  engine::AdMediationSdk::ShowBanner(AdMaxType::BannerId());
  if (AdNetwork* network = mAdNetwork.get())
    network->bannerStatus = AdNetwork::BANNER_STATUS::SHOWED;
  if (m_onShowBanner) m_onShowBanner(true);
}

// Has no VIP check, so a banner shown earlier can still be taken down after the player becomes
// one.
void AdsManager::HideBanner() {
  engine::AdMediationSdk::HideBanner(AdMaxType::BannerId());
  if (AdNetwork* network = mAdNetwork.get()) network->bannerStatus = AdNetwork::BANNER_STATUS::HIDE;
  if (m_onShowBanner) m_onShowBanner(false);
}

AdNetwork::BANNER_STATUS AdsManager::GetBannerStatus() {
  AdNetwork* network = mAdNetwork.get();
  return network ? network->bannerStatus : AdNetwork::BANNER_STATUS::LOADING;
}

void AdsManager::ShowDebugView() {
  if (AdNetwork* network = Network()) network->showDebugView();
}

bool AdsManager::IsAdVideoAvailable() {
  AdNetwork* network = Network();
  return network && network->isAdVideoAvailable();
}

bool AdsManager::IsInterstitVideoAvailable() {
  AdNetwork* network = Network();
  return network && network->isInterstitialVideoAvailable();
}

void AdsManager::CreateBanner(const std::string& adUnitId, int position) {
  engine::AdMediationSdk::CreateBanner(adUnitId, static_cast<engine::BannerPosition>(position));
  engine::AdMediationSdk::SetBannerBackgroundColor(adUnitId, engine::Color(0, 0, 0, 1));
  engine::AdMediationSdk::SetBannerWidth(adUnitId, 320);
}

// ---- loading ----

void AdsManager::CheckAdLoad() { StartCoroutine(PrepareVideo(1, true)); }

// Loads interstitials after the wait, and a rewarded ad only on the first load, since AdMax
// requests rewarded ads again from its own callbacks. An uninitialised network adds 0.1 s, so
// CheckAdLoad starts its loads after about 1.1 s instead of 1 s.
engine::Routine AdsManager::PrepareVideo(float delay, bool firstLoad) {
  AdNetwork* network = Network();
  if (!network) co_return;
  if (!network->isInitialized()) co_await engine::WaitForSeconds(0.1f);  // once, not again
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  // Read again, since the network object may have gone during the waits.
  network = mAdNetwork.get();
  if (!network) co_return;
  network->cacheInterstitialVideo();
  if (firstLoad && !network->isAdVideoAvailable()) network->cacheAdVideo();
}

// ---- rewarded ----

void AdsManager::TryShowRewardAds(const std::string& rewardType, const std::string& page,
                                  const std::string& situation, H_Action<std::string> failCallback,
                                  std::any fromSource, bool waitForLoad) {
  // A VIP gets the reward callbacks straight away, with no ad, report or daily count.
  if (DataManager::IsVIP()) {
    m_onRewardAdDidClose.Invoke();
    return;
  }
  // The count may equal the limit: with Adv_Max at 10, a saved 10 still passes and 11 is refused.
  if (DataManager::DayAdvCount() > Adv_Max) {
    m_onDayAdvCountUpperlimit.Invoke();
    m_onRewardAdFail.Invoke();
    return;
  }
  currentAdPosition = page;
  event_situation = situation;
  // The purpose comes from AdsInit, so the caller has to set AdsInit::adType before this call.
  const std::string purpose = AdTypeName(AdsInit::adType());
  AnalyticDataHelper::Track(Event_DataType::adv_request_load, EventProperties{{"adType", purpose}});
  ad_reports::Firebase("gt_ad_request", {{"adType", purpose}, {"ad_type", "adv"}});
  StartCoroutine(
      WaitForRewardLoad(rewardType, std::move(failCallback), std::move(fromSource), waitForLoad));
}

// Waits for a rewarded ad to become ready, up to the time that m_onAdWatingWnd returns, then shows
// it or reports failure. The parameters are taken by value because the routine outlives the call.
// With a wait of 5 s, the load is requested at the start and again just after 2 s and 4 s.
engine::Routine AdsManager::WaitForRewardLoad(std::string rewardType,
                                              H_Action<std::string> failCallback,
                                              std::any fromSource, bool waitForLoad) {
  auto ready = [this] {
    AdNetwork* network = mAdNetwork.get();
    return network && network->isAdVideoAvailable();
  };
  if (!ready()) {
    // Without a window callback the wait is 0, so the loop ends as soon as a frame time above 0 is
    // added.
    const float wait = m_onAdWatingWnd ? m_onAdWatingWnd() : 0.0f;
    if (AdNetwork* network = Network()) network->cacheAdVideo();
    float elapsed = 0;
    float reloadMark = kReloadEvery;
    while (!ready()) {
      elapsed += engine::Time::deltaTime();
      if (elapsed > wait) break;
      co_await engine::NextFrame{};
      if (elapsed > reloadMark) {
        reloadMark += kReloadEvery;
        if (AdNetwork* network = mAdNetwork.get()) network->cacheAdVideo();
      }
    }
  }
  // Called on both outcomes, also when the ad was ready and no window was opened.
  if (m_onAdWatingWndClose) m_onAdWatingWndClose();
  const std::string purpose = AdTypeName(AdsInit::adType());
  if (ready()) {
    ad_reports::Firebase("gt_ad_send",
                         {{"adType", purpose}, {"ad_type", "adv"}, {"ad_code", "ad_available"}});
    ShowRewardAds(rewardType, std::move(fromSource), waitForLoad);
  } else {
    m_onAdNotReady.Invoke();
    if (failCallback) failCallback(std::string("error"));
    ad_reports::Firebase(
        "gt_ad_send", {{"adType", purpose}, {"ad_type", "adv"}, {"ad_code", "ad_not_available"}});
  }
}

// Checks readiness itself, because RetryShowRewardAds also comes here without the wait loop. The
// reward type is stored for the click and close reports.
void AdsManager::ShowRewardAds(const std::string& rewardType, std::any fromSource,
                               bool waitForLoad) {
  AdNetwork* network = Network();
  if (network && network->isAdVideoAvailable()) {
    network->showAdVideo();
    ad_reports::HoldOpenAds(kRewardedHold);
    mRewardType = rewardType;
    mFromSource = std::move(fromSource);
    ZelkGameLibs::GameLog::Debug("(GameLog)=>展示奖励视频 {0}", rewardType);
    return;
  }
  ZelkGameLibs::GameLog::Debug("(GameLog)=>展示奖励视频失败 {0}", rewardType);
  if (network) network->cacheAdVideo();
  if (waitForLoad) {
    mRewardType = rewardType;
    mFromSource = std::move(fromSource);
    // The retry passes false for waitForLoad, so a second miss ends the request after one extra
    // try.
    StartCoroutine(RetryShowRewardAds(mRewardType, mFromSource));
  }
}

engine::Routine AdsManager::RetryShowRewardAds(std::string rewardType, std::any fromSource) {
  co_await engine::WaitForSeconds(3);
  ShowRewardAds(rewardType, std::move(fromSource), false);
}

void AdsManager::RewardedVideoAdDidOpen() {
  ad_reports::Firebase(
      "gt_ad_show",
      {{"ad_type", "adv"}, {"ad_position", currentAdPosition}, {"ad_position_type", currentAdType}},
      {FireEventType::Firebase, FireEventType::Appflyers});
  ad_reports::CountShow("total_adv_show");
  // The next Update turns this into PLAY.
  mAdPlayState = AdPlayState::Load;
  LogState("Ad Set state ....", mAdPlayState);
}

// Only marks the ad as completed; the callbacks and the daily count wait for
// RewardedVideoAdDidClose.
void AdsManager::RewardedVideoAdDidGiven() {
  mAdsTime = engine::Time::time();
  mAdPlayState = AdPlayState::GIVEN;
  LogState("Given!!! Ad Set state....", mAdPlayState);
}

void AdsManager::RewardedVideoAdDidClick() {
  ad_reports::Firebase("adv_adclick",
                       {{"adType", mRewardType}, {"ad_position", currentAdPosition}});
}

void AdsManager::RewardedVideoAdShowFailedEvent() {
  mAdPlayState = AdPlayState::FAIL;
  LogState("Ad Set state ....", mAdPlayState);
  ad_reports::Firebase("gt_ad_show_end", {{"ad_type", "adv"},
                                          {"ad_position", currentAdPosition},
                                          {"ad_position_type ", currentAdType},
                                          {"result ", "fail"}});
  ad_reports::ReleaseOpenAds();
  m_onRewardAdFail.Invoke();
}

// Settles the ad by the state it was closed in. GIVEN raises the daily count and runs the
// completion callbacks, while another state runs the no-complete ones. Whichever list has run is
// then cleared, so its callbacks serve one ad.
void AdsManager::RewardedVideoAdDidClose() {
  ad_reports::ReleaseOpenAds();
  const bool given = mAdPlayState == AdPlayState::GIVEN;
  if (given) {
    DataManager::set_DayAdvCount(DataManager::DayAdvCount() + 1);
    m_onRewardAdDidClose.Invoke();
    m_onRewardAdDidClose.Clear();
  } else {
    m_onRewardAdNoCompleteClose.Invoke();
    m_onRewardAdNoCompleteClose.Clear();
  }
  ad_reports::Firebase("gt_ad_show_end", {{"ad_type", "adv"},
                                          {"ad_position", currentAdPosition},
                                          {"ad_position_type ", currentAdType},
                                          {"result ", given ? "success" : "skip"}});
  mAdPlayState = AdPlayState::CLOSE;
  LogState("Ad Set state ....", mAdPlayState);
  AnalyticDataHelper::Track(Event_DataType::adv_show_success,
                            EventProperties{{"adType", mRewardType},
                                            {"page", currentAdPosition},
                                            {"ad_event_situation", event_situation},
                                            {"ad_id", AdMaxType::Reward_Android()}},
                            {FireEventType::ShuShu, FireEventType::Appflyers});
}

void AdsManager::RewardedVideoAdSkipped() {
  if (AdNetwork* network = Network()) network->cacheAdVideo();
}

// ---- interstitial ----

void AdsManager::ShowInterstitialVideo(const std::string& interstitialType, const std::string& page,
                                       const std::string& situation, H_Action<> successCallback,
                                       H_Action<> failCallback, bool /*waitForLoad*/) {
  // Comes before the page and situation are stored, so a request refused here leaves those of the
  // running ad intact for its reports. After a show at 0 s, a request at 15 s is refused and one
  // at 20 s passes.
  if (SecondsSince(m_LastIntersTime) < kInterstitialSpacing) {
    if (failCallback) failCallback();
    TrackTimeLimit();
    return;
  }
  currentAdPosition = page;
  event_situation = situation;
  if (DataManager::IsVIP() || DataManager::RemoveInterAd()) {
    if (failCallback) failCallback();
    return;
  }
  if (DataManager::DayAdiCount() > Adi_Max) {
    engine::Log::Error("插屏展示大于" + std::to_string(Adi_Max) + "次，不展示");
    if (failCallback) failCallback();
    return;
  }
  AdiAvailable = false;
  ad_reports::Firebase("gt_ad_request", {{"adType", interstitialType}, {"ad_type", "adi"}});
  mInterstitialType = interstitialType;
  mIsFirst = mIsFirstInters = false;

  AdNetwork* network = Network();
  // 1: the first unit, 2: the second, 0: none ready.
  int unit = 0;
  if (network) {
    const bool first = network->isInterstitialVideoAvailable();
    if (ad_reports::UseInterAdDoubleId()) {
      const bool second = network->isInterstitialVideoAvailable_New();
      // The settlement page prefers the first unit and other pages the second, with the other unit
      // as fallback: with only the second ready, SettlementWnd gets unit 2.
      if (page == "SettlementWnd") {
        unit = first ? 1 : second ? 2 : 0;
      } else {
        unit = second ? 2 : first ? 1 : 0;
      }
    } else {
      unit = first ? 1 : 0;
    }
  }
  if (unit != 0) {
    ad_reports::ThinkingData("adi_isready", {{"ready", 1}});
    // Set only when an ad is ready, so a request that finds none does not start the 20 s spacing.
    m_LastIntersTime = engine::WallClock::Now();
    if (unit == 1) {
      network->showInterstitialVideo();
    } else {
      network->showInterstitialVideo_New();
    }
    ad_reports::HoldOpenAds(kInterstitialHold);
    // Means the show was requested, not that the ad has closed; ShowIntersAdCallback is run at the
    // close.
    if (successCallback) successCallback();
    AdiAvailable = true;
    ZelkGameLibs::GameLog::Debug("(GameLog)=>展示奖励视频 " + interstitialType);
    return;
  }
  AdiAvailable = true;
  if (failCallback) failCallback();
  StartCoroutine(PrepareVideo(0, false));
  ZelkGameLibs::GameLog::Debug("(GameLog)=>展示激励视频失败 {0}", interstitialType);
}

// AdMax calls this right after asking the SDK for the show, not from the displayed callback, so
// total_adi_show counts show requests.
void AdsManager::InterstitialAdShowEvent() {
  mInterPlayState = AdPlayState::Load;
  LogState("Ad Inters Set state ....", mInterPlayState);
  ad_reports::CountShow("total_adi_show");
}

void AdsManager::InterstitialAdReadyEvent() {
  ZelkGameLibs::GameLog::Debug("(AdsManager) InterstitialAdReadyEvent");
}

void AdsManager::InterstitialAdLoadFailedEvent() {
  ZelkGameLibs::GameLog::Debug("(AdsManager) InterstitialAdLoadFailedEvent");
}

void AdsManager::InterstitialAdClickedEvent() {
  ad_reports::Firebase("adi_adclick", {{"ad_position", currentAdPosition}});
}

void AdsManager::InterstitialAdDisplayFailEvent() {
  if (ShowIntersAdCallback) ShowIntersAdCallback();
}

void AdsManager::InterstitialAdShowFailedEvent() {
  mInterPlayState = AdPlayState::FAIL;
  ad_reports::ReleaseOpenAds();
}

// Ends the interstitial: the next load starts, app-open ads are released before
// ShowIntersAdCallback runs, and the daily count goes up here, so it counts closed ads and not
// requests.
void AdsManager::InterstitialAdClosedEvent() {
  mAdsTime = engine::Time::time();
  StartCoroutine(PrepareVideo(0, false));
  mInterPlayState = AdPlayState::CLOSE;
  LogState("Ad Inters Set state ....", mInterPlayState);
  ad_reports::ReleaseOpenAds();
  if (ShowIntersAdCallback) ShowIntersAdCallback();
  DataManager::set_DayAdiCount(DataManager::DayAdiCount() + 1);
  AnalyticDataHelper::Track(Event_DataType::adi_show_success,
                            EventProperties{{"page", currentAdPosition},
                                            {"ad_event_situation", event_situation},
                                            {"ad_id", AdMaxType::Interstitial_android()}},
                            {FireEventType::ShuShu, FireEventType::Appflyers});
}

// ---- offered ----

void AdsManager::SetAdPosition(const std::string& page, const std::string& positionType) {
  currentAdPosition = page;
  // TryShowRewardAds replaces the page but leaves this type, so it lasts until the next
  // SetAdPosition.
  currentAdType = positionType;
}

// The elapsed times are in seconds and count from year 1 until a later time is stored.
double AdsManager::GetLastIntersTimeElapsedSeconds() const {
  return SecondsSince(m_LastIntersTime);
}
double AdsManager::GetPrepareIntersTimeElapsedSeconds() const {
  return SecondsSince(m_prepareIntersTime);
}
double AdsManager::GetSettlementIntersTimeElapsedSeconds() const {
  return SecondsSince(m_settlementIntersTime);
}

// Clears first, so each of these three setters keeps only the latest callback.
void AdsManager::AddRewardedViewCallback(H_Action<> callback) {
  m_onRewardAdDidClose.Clear();
  m_onRewardAdDidClose += callback;
}
void AdsManager::AddRewardedViewNoCompleteCallback(H_Action<> callback) {
  m_onRewardAdNoCompleteClose.Clear();
  m_onRewardAdNoCompleteClose += callback;
}
void AdsManager::AddRewardAdFailCallback(H_Action<> callback) {
  m_onRewardAdFail.Clear();
  m_onRewardAdFail += callback;
}
// Leaves the day-limit and not-ready callbacks in place.
void AdsManager::ClearAllAdCallback() {
  m_onRewardAdDidClose.Clear();
  m_onRewardAdNoCompleteClose.Clear();
  m_onRewardAdFail.Clear();
}
