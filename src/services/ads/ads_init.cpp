/*
 * Reports the SDK's load and display failures, and starts the first full-screen ad loads once
 * OpenAdManager reports startLoadEnd or 10 s have passed. Start launches FirstLoad and then adds
 * its own handlers beside those of AdMax, so both see the same failures. adType and mFromSource
 * live in one per-world Request rather than in the component, which lets AdsManager read the
 * purpose without an instance.
 */
#include "services/ads/ads_init.h"

#include "engine/core/log.h"
#include "engine/platform/ad_mediation_sdk.h"
#include "engine/routine/waits.h"
#include "engine/time/time.h"
#include "framework/core/world_local.h"
#include "services/ads/ads_manager.h"
#include "services/ads/open_ad_manager.h"
#include "services/analytics/analytic_data_helper.h"

ENGINE_REGISTER(AdsInit);

namespace {
struct Request {
  AdType adType = AdType::UnlockSong_OType2;
  std::any mFromSource;
};
Request& R() { return framework::WorldLocal<Request>(); }

constexpr float kFirstLoadWait = 10;

using FailHandler = engine::Delegate<void(const std::string&, const engine::AdError&)>;
using DisplayFailHandler =
    engine::Delegate<void(const std::string&, const engine::AdError&, const engine::AdInfo&)>;

void TrackFailure(Event_DataType type, const std::string& unit, const engine::AdError& error) {
  AnalyticDataHelper::Track(
      type, EventProperties{{"msg", unit}, {"Code", error.code}, {"Message", error.message}});
}
}  // namespace

AdType& AdsInit::adType() { return R().adType; }
std::any& AdsInit::mFromSource() { return R().mFromSource; }

void AdsInit::Start() {
  StartCoroutine(FirstLoad());
  using engine::AdFormat;
  using engine::AdMediationSdk;
  auto onLoadFail = [this](AdFormat format, Event_DataType type) {
    // type is captured by value, because the handler outlives this call and the lambda's
    // parameter.
    AdMediationSdk::Callbacks(format).loadFailed += FailHandler(
        this,
        [type](const std::string& unit, const engine::AdError& e) { TrackFailure(type, unit, e); });
  };
  auto onDisplayFail = [this](AdFormat format, Event_DataType type) {
    AdMediationSdk::Callbacks(format).displayFailed +=
        DisplayFailHandler(this, [type](const std::string& unit, const engine::AdError& e,
                                        const engine::AdInfo&) { TrackFailure(type, unit, e); });
  };
  onLoadFail(AdFormat::Interstitial, Event_DataType::adi_load_fail);
  onDisplayFail(AdFormat::Interstitial, Event_DataType::adi_show_fail);
  onLoadFail(AdFormat::Rewarded, Event_DataType::adv_load_fail);
  onDisplayFail(AdFormat::Rewarded, Event_DataType::adv_show_fail);
  onLoadFail(AdFormat::Banner, Event_DataType::ad_banner_load_fail);
}

engine::Routine AdsInit::FirstLoad() {
  float timer = 0;
  // Adds up frame times, so at 0.1 s a frame the wait gives up after about 100 frames;
  // startLoadEnd being true on entry skips it.
  while (!OpenAdManager::startLoadEnd() && timer < kFirstLoadWait) {
    timer += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // Looked up after the wait, so a policy created in the meantime is still found.
  if (AdsManager* policy = AdsManager::Instance()) {
    policy->CheckAdLoad();
  } else {
    engine::Log::Error("AdsInit: no ad policy for the first loads");
  }
}
