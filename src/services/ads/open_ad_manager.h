#pragma once
#include <optional>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/time/wall_clock.h"

// App-open ads at launch and on every return from the background, behind the gate: the game's
// permission (cleared at a run start), the ad policy's holds around full-screen ads, the first
// occasion in the app's life skipped, and no ad older than 4 hours. Its own load retry: three
// at once, then one after 10 s, and again.
class OpenAdManager : public engine::Behaviour {
  ENGINE_OBJECT(OpenAdManager, engine::Behaviour)

 public:
  static constexpr const char* kFirstPref = "open_ad_manager_first";

  // Null until the component wakes.
  static OpenAdManager* instance();
  // The first load has ended, with an ad or a failure.
  static bool startLoadEnd();
  // The app-open unit of the SDK settings ("openAdUnitId"); "" turns app-open ads off.
  static std::string AppOpenAdUnitId();

  void SetCanShow(bool value) { canShow = value; }
  void ShowAdIfAvailable();
  void LoadAd();
  // Evaluating it may use up the first occasion.
  bool CanShowOpenAd();
  bool isReadyAD();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  bool canShow = true;
  bool isLaunchGame = true;
  bool isShowingAd = false;
  std::optional<engine::DateTime> loadTime;  // UTC
  int loadedCount = 0;
  bool waitCheckNewAd = false;
  engine::DateTime checkNewAdTime{9999, 12, 31, 23, 59, 59, 999};
  engine::DateTime lastDateTime;
  float intervalTime = 0;

 private:
  engine::Routine StartWait();
  void OnLoaded();
  void OnLoadFailed(int code, const std::string& message);
  void OnDisplayed();
  void OnDisplayFailed(int code, const std::string& message);
  static void DebugLine(const std::string& line);
};
