/*
 * Keeps an app-open ad loaded and tries to show it after the first load and when the player
 * returns to the app. Awake asks for an ad and subscribes to the SDK's callbacks, which drive the
 * rest: a load records its time, a failed load is retried, and a display or failed display asks
 * for the next ad. Update handles the delayed retries. Both the launch and the return go through
 * ShowAdIfAvailable, which checks age, permission and readiness.
 */
#include "services/ads/open_ad_manager.h"

#include "engine/app/player_prefs.h"
#include "engine/core/log.h"
#include "engine/platform/ad_mediation_sdk.h"
#include "engine/routine/waits.h"
#include "framework/core/game_log.h"
#include "framework/core/world_local.h"
#include "run/core/game_core.h"
#include "services/ads/ad_reports.h"
#include "services/ads/zelk_data_manager.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/analytics/virada.h"
#include "services/sdk/crash_report_keys.h"
#include "services/sdk/zelk_sdk_controller.h"

ENGINE_REGISTER(OpenAdManager);

namespace {
struct OpenAdSlot {
  engine::Ref<OpenAdManager> instance;
  bool startLoadEnd = false;
};
OpenAdSlot& Slot() { return framework::WorldLocal<OpenAdSlot>(); }

constexpr double kMaxAdAgeSeconds = 4 * 3600;
constexpr int kImmediateRetries = 3;
constexpr double kRetryWaitSeconds = 10;
constexpr float kResumeSpacing = 5;

using engine::AdFormat;
using engine::AdMediationSdk;

// Keeps fractions of a second, and is negative when `to` lies before `from`.
double SecondsBetween(const engine::DateTime& from, const engine::DateTime& to) {
  return (to.ToUnixMillis() - from.ToUnixMillis()) / 1000.0;
}
}  // namespace

OpenAdManager* OpenAdManager::instance() { return Slot().instance.get(); }
bool OpenAdManager::startLoadEnd() { return Slot().startLoadEnd; }
std::string OpenAdManager::AppOpenAdUnitId() {
  ZelkSdkController* controller = ZelkSdkController::Instance();
  return controller && controller->ZelkSdkData ? controller->ZelkSdkData->openAdUnitId
                                               : std::string();
}

void OpenAdManager::DebugLine(const std::string& line) {
  if (GameCore::DebugBuild()) engine::Log::Error(line);
}

void OpenAdManager::Awake() {
  Slot().instance = this;
  Slot().startLoadEnd = false;
  lastDateTime = engine::WallClock::Now();
  if (AppOpenAdUnitId().empty())
    engine::Log::Error(std::string("OpenAdManager: no openAdUnitId in \"") +
                       ZelkSDKSettings::kResourcePath + "\"; app-open ads are off");
  LoadAd();
  engine::AdFormatCallbacks& cb = AdMediationSdk::Callbacks(AdFormat::AppOpen);
  using UnitError = engine::Delegate<void(const std::string&, const engine::AdError&)>;
  using UnitInfo = engine::Delegate<void(const std::string&, const engine::AdInfo&)>;
  using UnitErrorInfo =
      engine::Delegate<void(const std::string&, const engine::AdError&, const engine::AdInfo&)>;
  cb.loadFailed += UnitError(this, [this](const std::string&, const engine::AdError& e) {
    OnLoadFailed(e.code, e.message);
  });
  cb.displayFailed +=
      UnitErrorInfo(this, [this](const std::string&, const engine::AdError& e,
                                 const engine::AdInfo&) { OnDisplayFailed(e.code, e.message); });
  cb.loaded += UnitInfo(this, [this](const std::string&, const engine::AdInfo&) { OnLoaded(); });
  cb.displayed +=
      UnitInfo(this, [this](const std::string&, const engine::AdInfo&) { OnDisplayed(); });
  // A second listener on the same event, which passes on the ad's revenue when Virada exists.
  cb.displayed += UnitInfo(this, [](const std::string&, const engine::AdInfo& info) {
    if (Virada* virada = Virada::Instance()) virada->ImpressionSuccessRevenue001Event(info.revenue);
  });
  ZelkGameLibs::DataManager::set_LastOpenAdTime(engine::WallClock::Now());
}

void OpenAdManager::Start() { StartCoroutine(StartWait()); }

engine::Routine OpenAdManager::StartWait() { co_await engine::WaitForSeconds(5); }

void OpenAdManager::OnDestroy() {
  // Only the registered instance clears the slot, so destroying another one leaves the current
  // registration in place.
  if (Slot().instance.get() == this) Slot().instance.reset();
}

void OpenAdManager::LoadAd() {
  const std::string unit = AppOpenAdUnitId();
  // Does nothing without a unit id or with an ad already ready, so callers need not check first.
  if (!unit.empty() && !AdMediationSdk::IsAdReady(AdFormat::AppOpen, unit))
    AdMediationSdk::LoadAd(AdFormat::AppOpen, unit);
}

bool OpenAdManager::isReadyAD() {
  const std::string unit = AppOpenAdUnitId();
  return !unit.empty() && AdMediationSdk::IsAdReady(AdFormat::AppOpen, unit);
}

bool OpenAdManager::CanShowOpenAd() {
  if (!canShow || !ZelkGameLibs::DataManager::CanShowOpenAd()) return false;
  // Holds ads back until the clock has reached the stored time.
  if (engine::WallClock::Now() < ZelkGameLibs::DataManager::LastOpenAdTime()) return false;
  // This test changes state: the first call to get this far is refused and sets the preference,
  // and later calls pass. Calling the method just to look would therefore use up that first
  // refusal.
  if (engine::PlayerPrefs::GetInt(kFirstPref, 0) == 0) {
    engine::PlayerPrefs::SetInt(kFirstPref, 1);
    return false;
  }
  return true;
}

void OpenAdManager::ShowAdIfAvailable() {
  if (!GameCore::Instance() || !GameCore::OpenAds()) return;
  // An ad is shown only below four hours of age: 3 h 59 min passes, exactly 4 h does not. Both
  // times must stay in UTC, as OnLoaded stamps loadTime that way.
  if (!loadTime || SecondsBetween(*loadTime, engine::WallClock::UtcNow()) >= kMaxAdAgeSeconds) {
    LoadAd();
    return;
  }
  // Asked even when no ad is ready, so the first-time refusal can be spent without one.
  const bool open = CanShowOpenAd();
  const bool ready = isReadyAD();
  if (open && ready && !isShowingAd) {
    DebugLine("ShowOpenAD");
    ad_reports::ThinkingData("open_ads_request_success", nullptr);
    AdMediationSdk::ShowAd(AdFormat::AppOpen, AppOpenAdUnitId());
  } else if (!ready) {
    // Reached when the recorded load is recent enough but its ad is no longer ready. An ad that is
    // ready but not permitted stays loaded for later.
    LoadAd();
  }
}

void OpenAdManager::OnLoaded() {
  // Set after a failure as well, so it tells that a load has ended, not that an ad exists.
  Slot().startLoadEnd = true;
  AnalyticDataHelper::Track(Event_DataType::open_ads_load_success,
                            EventProperties{{"msg", AppOpenAdUnitId()}});
  // Must be set before the launch attempt below, since ShowAdIfAvailable only loads while there is
  // no load time.
  loadTime = engine::WallClock::UtcNow();
  loadedCount = 0;
  waitCheckNewAd = false;
  // With a time this far ahead the elapsed seconds are negative, so the retry wait in Update
  // cannot be over.
  checkNewAdTime = engine::DateTime{9999, 12, 31, 23, 59, 59, 999};
  // The flag is dropped after one attempt, shown or not; later loads wait for a return to the app.
  if (isLaunchGame) {
    ShowAdIfAvailable();
    isLaunchGame = false;
  }
}

void OpenAdManager::OnLoadFailed(int code, const std::string& message) {
  DebugLine("-----OpenAd LoadFailed");
  Slot().startLoadEnd = true;
  AnalyticDataHelper::Track(
      Event_DataType::open_ads_load_fail,
      EventProperties{{"msg", AppOpenAdUnitId()}, {"Code", code}, {"Message", message}});
  // The first three failures in a row each reload at once, taking the count from 0 to 3. The
  // fourth starts the ten-second wait and resets the count, so the delayed load has three
  // immediate retries of its own.
  if (loadedCount < kImmediateRetries) {
    ++loadedCount;
    LoadAd();
  } else {
    checkNewAdTime = engine::WallClock::Now();
    waitCheckNewAd = true;
    loadedCount = 0;
  }
}

void OpenAdManager::Update() {
  if (waitCheckNewAd &&
      SecondsBetween(checkNewAdTime, engine::WallClock::Now()) >= kRetryWaitSeconds) {
    // Cleared before loading, so one wait leads to one request; OnLoadFailed sets it again if
    // needed.
    waitCheckNewAd = false;
    LoadAd();
  }
}

void OpenAdManager::OnDisplayed() {
  DebugLine("-----OpenAd Displayed");
  AnalyticDataHelper::Track(Event_DataType::open_ads_show_success,
                            EventProperties{{"msg", AppOpenAdUnitId()}},
                            {FireEventType::ShuShu, FireEventType::Appflyers});
  isShowingAd = false;
  // The displayed ad is used up, so the next one is requested now.
  LoadAd();
}

void OpenAdManager::OnDisplayFailed(int code, const std::string& message) {
  DebugLine("-----OpenAd DisplayFailed");
  AnalyticDataHelper::Track(
      Event_DataType::open_ads_show_fail,
      EventProperties{{"msg", AppOpenAdUnitId()}, {"Code", code}, {"Message", message}});
  LoadAd();
}

void OpenAdManager::OnApplicationPause(bool paused) {
  CrashReportKeys::SetCustomKey("PauseStatus", paused ? "True" : "False");
  DebugLine(std::string("PauseStatus:") + (paused ? "True" : "False"));
  if (paused) {
    // Leaving the app is used to have an ad ready for the return.
    LoadAd();
    return;
  }
  // Set before the attempt because CanShowOpenAd refuses while it is false; a return to the app
  // thus lifts an earlier hold.
  canShow = true;
  if (SecondsBetween(lastDateTime, engine::WallClock::Now()) > intervalTime) {
    ShowAdIfAvailable();
    // From the first attempt on the spacing is 5 s, whether or not an ad appeared.
    intervalTime = kResumeSpacing;
  } else {
    DebugLine("过于频繁");
  }
}
