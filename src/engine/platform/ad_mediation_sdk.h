#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/scene/world_system.h"

namespace engine {

enum class AdFormat { Rewarded = 0, Interstitial = 1, Banner = 2, AppOpen = 3 };
enum class BannerPosition { TopCenter = 0, BottomCenter = 1 };

struct AdInfo {
  std::string adUnitId;
  std::string networkName = "ScriptedNetwork";
  double revenue = 0;  // US dollars of this impression
};
struct AdError {
  int code = 0;
  std::string message;
};
struct AdReward {
  std::string label = "reward";
  int amount = 1;
};

// How the next load of a format ends, `delay` seconds of unscaled time after the request.
struct AdLoadOutcome {
  bool fill = true;
  double delay = 0.5;
  int code = 204;
  std::string message = "No Fill";
};

// How the next show of a format goes. Times are seconds of unscaled time after the show call.
struct AdShowOutcome {
  enum class Kind { Complete, Skip, DisplayFail };
  Kind kind = Kind::Complete;
  double displayAfter = 0;
  bool click = false;
  double rewardAfter = 1;  // rewarded ads that complete
  double closeAfter = 2;
  double revenue = 0.002;
  int code = -23;
  std::string message = "Display failed";
};

// The callbacks of one ad format, delivered on the main thread as they arrive.
struct AdFormatCallbacks {
  Event<void(const std::string&, const AdInfo&)> loaded;
  Event<void(const std::string&, const AdError&)> loadFailed;
  Event<void(const std::string&, const AdInfo&)> displayed;
  Event<void(const std::string&, const AdError&, const AdInfo&)> displayFailed;
  Event<void(const std::string&, const AdInfo&)> clicked;
  Event<void(const std::string&, const AdInfo&)> hidden;
  Event<void(const std::string&, const AdReward&, const AdInfo&)> rewardReceived;
  Event<void(const std::string&, const AdInfo&)> revenuePaid;
};

// The ad mediation SDK stand-in: rewarded, interstitial, banner and app-open ads by unit id, the
// mediation debugger and the callbacks. Tests and the input script decide how loads and shows
// end (AdLoadOutcome, AdShowOutcome: queued per format, else the format's default); callbacks
// arrive at the start of the first frame whose unscaled time reached them. Every call is kept
// in order (Calls) and the requests that would leave the device go to the journal file
// "ad_sdk.jsonl". The SDK key is never written anywhere. Per world, main thread only.
class AdMediationSdk : public WorldSystem {
 public:
  static constexpr const char* kJournalFile = "ad_sdk.jsonl";

  struct Call {
    double time = 0;  // unscaled seconds
    std::string name;
    std::string adUnitId;
    nlohmann::ordered_json detail;
  };

  int Order() const override { return -100; }
  void BeginFrame() override;

  // ---- calls the game makes ----
  static void SetSdkKey(const std::string& key);
  static void InitializeSdk();
  static bool IsInitialized();
  static void SetVerboseLogging(bool enabled);
  static void ShowMediationDebugger();
  static void LoadAd(AdFormat format, const std::string& adUnitId);
  static bool IsAdReady(AdFormat format, const std::string& adUnitId);
  static void ShowAd(AdFormat format, const std::string& adUnitId);
  // The banner loads itself once created; a failed one stays failed until created again.
  static void CreateBanner(const std::string& adUnitId, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color);
  static void SetBannerWidth(const std::string& adUnitId, float width);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);

  static AdFormatCallbacks& Callbacks(AdFormat format);
  static Event<void()>& sdkInitialized();

  // ---- script ----
  static void QueueLoad(AdFormat format, AdLoadOutcome outcome);
  static void QueueShow(AdFormat format, AdShowOutcome outcome);
  static void SetDefaultLoad(AdFormat format, AdLoadOutcome outcome);
  static void SetDefaultShow(AdFormat format, AdShowOutcome outcome);
  // Seconds until the SDK reports its initialisation (default 1).
  static void SetInitDelay(double seconds);
  // {"init_delay": s, "load": {"rewarded": {...}}, "show": {...}, "queue_load": {"rewarded":
  // [{...}]}, "queue_show": {...}}; formats "rewarded", "interstitial", "banner", "app_open";
  // load fields fill, delay, code, message; show fields kind ("complete", "skip",
  // "display_fail"), display_after, click, reward_after, close_after, revenue, code, message.
  // False with `error` set for a malformed script (nothing of it applied).
  static bool ApplyScript(const nlohmann::json& script, std::string& error);

  // ---- inspection ----
  static const std::vector<Call>& Calls();
  static std::vector<std::string> CallNames();
  static bool verboseLogging();

 private:
  struct Pending {
    double due = 0;
    long order = 0;
    std::function<void()> deliver;
  };
  struct FormatState {
    std::deque<AdLoadOutcome> loads;
    std::deque<AdShowOutcome> shows;
    AdLoadOutcome defaultLoad;
    AdShowOutcome defaultShow;
    std::map<std::string, bool> ready;    // unit -> loaded and not shown yet
    std::map<std::string, bool> loading;  // unit -> a load is under way
  };

  void Record(const std::string& name, const std::string& adUnitId,
              nlohmann::ordered_json detail = nlohmann::ordered_json::object(), bool leaves = true);
  void Schedule(double delay, std::function<void()> deliver);
  FormatState& State(AdFormat format) { return formats_[static_cast<int>(format)]; }
  void StartLoad(AdFormat format, const std::string& adUnitId);
  void StartShow(AdFormat format, const std::string& adUnitId);

  bool keySet_ = false;
  bool initialized_ = false;
  bool initializing_ = false;
  double initDelay_ = 1;
  bool verbose_ = false;
  FormatState formats_[4];
  AdFormatCallbacks callbacks_[4];
  Event<void()> sdkInitialized_;
  std::vector<Call> calls_;
  std::vector<Pending> pending_;
  long nextOrder_ = 0;
  std::map<std::string, bool> bannerShown_;
};

const char* AdFormatName(AdFormat format);

}  // namespace engine
