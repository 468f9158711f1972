/*
 * Plays the part of an ad SDK without any network: game calls are recorded, and their results
 * arrive later as callbacks. The static methods find the current world's instance through Sys(),
 * note the call with Record, and start work that takes a queued or default outcome. Each result is
 * put into pending_ by Schedule, and BeginFrame delivers it once unscaled time reaches it. The
 * ready and loading maps, kept per format and ad unit, decide whether a load starts and whether a
 * show succeeds.
 */
#include "engine/platform/ad_mediation_sdk.h"

#include <algorithm>

#include "engine/backend/transcript.h"
#include "engine/platform/device_journal.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {
namespace {
AdMediationSdk& Sys() { return World::Current().System<AdMediationSdk>(); }
// Seconds of tolerance, so that rounding in the summed clock doesn't push a callback to the next
// frame.
constexpr double kDueSlack = 1e-9;
// Indexed by the AdFormat value, so the order must match the enum.
const char* kFormatNames[] = {"rewarded", "interstitial", "banner", "app_open"};
}  // namespace

const char* AdFormatName(AdFormat format) { return kFormatNames[static_cast<int>(format)]; }

void AdMediationSdk::Record(const std::string& name, const std::string& adUnitId,
                            nlohmann::ordered_json detail, bool leaves) {
  Call call{Time::unscaledTimeAsDouble(), name, adUnitId, std::move(detail)};
  // Calls that stay on the device skip the journal and the transcript but are still kept in
  // calls_. The detail's keys are written flat beside "time" and "call", so a detail should not
  // reuse those names.
  if (leaves) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = call.time;
    line["call"] = name;
    if (!adUnitId.empty()) line["ad_unit_id"] = adUnitId;
    for (const auto& [key, value] : call.detail.items()) line[key] = value;
    DeviceJournal::Append(kJournalFile, line);
    Transcript::Line("ads: " + name + (adUnitId.empty() ? "" : " " + adUnitId));
  }
  calls_.push_back(std::move(call));
}

void AdMediationSdk::Schedule(double delay, std::function<void()> deliver) {
  // Negative delays count as zero. Even a zero delay waits for a BeginFrame, so no callback runs
  // inside the call that caused it.
  pending_.push_back(
      {Time::unscaledTimeAsDouble() + std::max(0.0, delay), nextOrder_++, std::move(deliver)});
}

void AdMediationSdk::BeginFrame() {
  const double now = Time::unscaledTimeAsDouble() + kDueSlack;
  // Due entries are moved out before any of them runs, because a callback may call Schedule and
  // grow pending_, which would invalidate an iterator into it.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Callbacks with equal due times run in the order they were scheduled; StartShow relies on this
  // to report a display before its click.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // Callbacks scheduled while these run wait for a later frame.
  for (Pending& p : due) p.deliver();
}

// ---- calls ----

void AdMediationSdk::SetSdkKey(const std::string& key) {
  AdMediationSdk& s = Sys();
  s.keySet_ = !key.empty();
  // Only whether a key was given is recorded, never the key itself.
  s.Record("SetSdkKey", "", {{"key_set", s.keySet_}});
}

void AdMediationSdk::InitializeSdk() {
  AdMediationSdk& s = Sys();
  s.Record("InitializeSdk", "", {{"key_set", s.keySet_}});
  // Repeated calls are recorded, but sdkInitialized fires once.
  if (s.initialized_ || s.initializing_) return;
  s.initializing_ = true;
  s.Schedule(s.initDelay_, [] {
    AdMediationSdk& sdk = Sys();
    // The flags change before the event, so a handler that asks IsInitialized gets true.
    sdk.initializing_ = false;
    sdk.initialized_ = true;
    sdk.sdkInitialized_.Invoke();
  });
}

bool AdMediationSdk::IsInitialized() { return Sys().initialized_; }

void AdMediationSdk::SetVerboseLogging(bool enabled) {
  AdMediationSdk& s = Sys();
  s.verbose_ = enabled;
  s.Record("SetVerboseLogging", "", {{"enabled", enabled}}, false);
}

void AdMediationSdk::ShowMediationDebugger() {
  Sys().Record("ShowMediationDebugger", "", {}, false);
}

// Takes the front of the format's load queue, or its default when the queue is empty. It doesn't
// check for a load under way; LoadAd does that before calling.
void AdMediationSdk::StartLoad(AdFormat format, const std::string& adUnitId) {
  FormatState& f = State(format);
  AdLoadOutcome outcome = f.defaultLoad;
  if (!f.loads.empty()) {
    outcome = f.loads.front();
    f.loads.pop_front();
  }
  f.loading[adUnitId] = true;
  Schedule(outcome.delay, [format, adUnitId, outcome] {
    AdMediationSdk& sdk = Sys();
    FormatState& state = sdk.State(format);
    // Cleared before the callbacks so that a loadFailed handler can call LoadAd again at once;
    // otherwise that request would be ignored as a duplicate.
    state.loading[adUnitId] = false;
    AdFormatCallbacks& cb = sdk.callbacks_[static_cast<int>(format)];
    if (outcome.fill) {
      state.ready[adUnitId] = true;
      cb.loaded.Invoke(adUnitId, AdInfo{adUnitId});
    } else {
      cb.loadFailed.Invoke(adUnitId, AdError{outcome.code, outcome.message});
    }
  });
}

void AdMediationSdk::LoadAd(AdFormat format, const std::string& adUnitId) {
  AdMediationSdk& s = Sys();
  s.Record(std::string("Load_") + AdFormatName(format), adUnitId);
  FormatState& f = s.State(format);
  // A load under way or a ready ad is not loaded twice; the request is still recorded.
  if (f.loading[adUnitId] || f.ready[adUnitId]) return;
  s.StartLoad(format, adUnitId);
}

bool AdMediationSdk::IsAdReady(AdFormat format, const std::string& adUnitId) {
  FormatState& f = Sys().State(format);
  // Uses find rather than [] so that asking about an unknown unit doesn't add an entry.
  auto it = f.ready.find(adUnitId);
  return it != f.ready.end() && it->second;
}

// Plans the whole show up front. With the defaults, a rewarded ad reports displayed and
// revenuePaid at 0 s, rewardReceived at 1 s and hidden at 2 s. A skipped one differs only in
// lacking the reward, and a failed one reports displayFailed alone. A queued outcome is used up
// even if no ad was ready.
void AdMediationSdk::StartShow(AdFormat format, const std::string& adUnitId) {
  FormatState& f = State(format);
  AdShowOutcome outcome = f.defaultShow;
  if (!f.shows.empty()) {
    outcome = f.shows.front();
    f.shows.pop_front();
  }
  AdInfo info{adUnitId};
  info.revenue = outcome.revenue;
  // Looks the callbacks up at delivery time instead of holding a reference across frames.
  auto cb = [format]() -> AdFormatCallbacks& { return Sys().callbacks_[static_cast<int>(format)]; };
  const bool ready = f.ready[adUnitId];
  if (!ready || outcome.kind == AdShowOutcome::Kind::DisplayFail) {
    AdError error = ready ? AdError{outcome.code, outcome.message} : AdError{-24, "Ad not ready"};
    f.ready[adUnitId] = false;
    Schedule(outcome.displayAfter,
             [cb, adUnitId, error, info] { cb().displayFailed.Invoke(adUnitId, error, info); });
    return;
  }
  // The ad is spent as soon as the show begins, so the game can load the next one while this one
  // is still on screen.
  f.ready[adUnitId] = false;
  Schedule(outcome.displayAfter, [cb, adUnitId, info] {
    cb().displayed.Invoke(adUnitId, info);
    cb().revenuePaid.Invoke(adUnitId, info);
  });
  if (outcome.click)
    Schedule(outcome.displayAfter, [cb, adUnitId, info] { cb().clicked.Invoke(adUnitId, info); });
  if (format == AdFormat::Rewarded && outcome.kind == AdShowOutcome::Kind::Complete)
    Schedule(outcome.rewardAfter,
             [cb, adUnitId, info] { cb().rewardReceived.Invoke(adUnitId, AdReward{}, info); });
  Schedule(outcome.closeAfter, [cb, adUnitId, info] { cb().hidden.Invoke(adUnitId, info); });
}

void AdMediationSdk::ShowAd(AdFormat format, const std::string& adUnitId) {
  AdMediationSdk& s = Sys();
  s.Record(std::string("Show_") + AdFormatName(format), adUnitId);
  s.StartShow(format, adUnitId);
}

void AdMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  AdMediationSdk& s = Sys();
  s.Record(
      "CreateBanner", adUnitId,
      {{"position", position == BannerPosition::BottomCenter ? "bottom_center" : "top_center"}});
  // Creating again drops the earlier readiness and starts a fresh load without LoadAd's duplicate
  // check, which is how a failed banner gets another try.
  s.State(AdFormat::Banner).ready[adUnitId] = false;
  s.StartLoad(AdFormat::Banner, adUnitId);
}

void AdMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) {
  Sys().Record("SetBannerBackgroundColor", adUnitId,
               {{"color", {color.r, color.g, color.b, color.a}}}, false);
}

void AdMediationSdk::SetBannerWidth(const std::string& adUnitId, float width) {
  Sys().Record("SetBannerWidth", adUnitId, {{"width", width}}, false);
}

void AdMediationSdk::ShowBanner(const std::string& adUnitId) {
  AdMediationSdk& s = Sys();
  s.Record("ShowBanner", adUnitId);
  bool& shown = s.bannerShown_[adUnitId];
  // Revenue is reported only when a loaded banner goes from hidden to shown. Repeated shows and
  // shows before the load has finished just set the flag.
  if (shown || !IsAdReady(AdFormat::Banner, adUnitId)) {
    shown = true;
    return;
  }
  shown = true;
  AdInfo info{adUnitId};
  // Banners read the default show outcome here and leave the show queue untouched.
  info.revenue = s.State(AdFormat::Banner).defaultShow.revenue;
  s.Schedule(0, [adUnitId, info] {
    Sys().callbacks_[static_cast<int>(AdFormat::Banner)].revenuePaid.Invoke(adUnitId, info);
  });
}

void AdMediationSdk::HideBanner(const std::string& adUnitId) {
  AdMediationSdk& s = Sys();
  s.Record("HideBanner", adUnitId);
  // Readiness is kept, so showing a loaded banner again reports revenue once more.
  s.bannerShown_[adUnitId] = false;
}

AdFormatCallbacks& AdMediationSdk::Callbacks(AdFormat format) {
  return Sys().callbacks_[static_cast<int>(format)];
}
Event<void()>& AdMediationSdk::sdkInitialized() { return Sys().sdkInitialized_; }

// ---- script ----

void AdMediationSdk::QueueLoad(AdFormat format, AdLoadOutcome outcome) {
  Sys().State(format).loads.push_back(std::move(outcome));
}
void AdMediationSdk::QueueShow(AdFormat format, AdShowOutcome outcome) {
  Sys().State(format).shows.push_back(std::move(outcome));
}
void AdMediationSdk::SetDefaultLoad(AdFormat format, AdLoadOutcome outcome) {
  Sys().State(format).defaultLoad = std::move(outcome);
}
void AdMediationSdk::SetDefaultShow(AdFormat format, AdShowOutcome outcome) {
  Sys().State(format).defaultShow = std::move(outcome);
}
// InitializeSdk reads the delay when it schedules, so a change afterwards doesn't move an
// initialisation already under way.
void AdMediationSdk::SetInitDelay(double seconds) { Sys().initDelay_ = std::max(0.0, seconds); }

const std::vector<AdMediationSdk::Call>& AdMediationSdk::Calls() { return Sys().calls_; }
std::vector<std::string> AdMediationSdk::CallNames() {
  std::vector<std::string> names;
  // Gives entries such as "Load_rewarded unit1", or the bare name for calls without an ad unit,
  // including those that never reach the journal.
  for (const Call& c : Sys().calls_)
    names.push_back(c.adUnitId.empty() ? c.name : c.name + " " + c.adUnitId);
  return names;
}
bool AdMediationSdk::verboseLogging() { return Sys().verbose_; }

}  // namespace engine
