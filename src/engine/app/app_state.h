#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/runtime_platform.h"
#include "engine/core/event.h"
#include "engine/math/rect.h"
#include "engine/scene/world_system.h"

namespace engine {

// The per-world state behind Application, Screen, SystemInfo, QualitySettings, the collector
// and PlayerPrefs. Created on first use.
class AppState : public WorldSystem {
 public:
  AppState();
  ~AppState() override;
  int Order() const override { return -200; }
  void BeginFrame() override;
  void Shutdown() override;

  // Application.
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string version = "1.0.0";
  std::string identifier = "com.quorin.musicrunner";
  std::string productName = "Music Runner";
  std::string persistentDataPath;
  std::string dataPath;
  std::string assetsRoot;
  // Content generated at set-up beside the pack (its own Resources/ folder), read after the
  // pack's. It belongs to the pack it was made for: while assetsRoot is another pack (a test's
  // throw-away pack, --assets), it is not read.
  std::string generatedRoot;
  std::string generatedFor;
  bool isDevelopmentBuild = false;
  int targetFrameRate = -1;
  bool runInBackground = false;
  bool quitRequested = false;
  int quitExitCode = 0;
  bool restartRequested = false;
  std::vector<std::string> openedUrls;
  SystemLanguage systemLanguage = SystemLanguage::English;
  // The two-letter country of the device's default locale; "" when the locale has none.
  std::string localeCountry = "US";
  // Pause and focus as reported by the platform, delivered at the next frame's start.
  std::optional<bool> pendingPause, pendingFocus;
  bool paused = false, focused = true;
  Event<void(bool)> focusChanged;
  Event<void()> quitting;

  // Screen.
  int screenWidth = 1080, screenHeight = 1920;
  float dpi = 420;
  Rect safeArea{0, 0, 1080, 1920};
  int sleepTimeout = -2;  // system setting

  // SystemInfo.
  int systemMemorySize = 4096;
  std::string deviceModel = "Headless Phone";
  std::string deviceUniqueIdentifier = "headless-device-0001";
  std::string operatingSystem = "Android OS 13 / API-33";
  int processorCount = 8;
  int graphicsMemorySize = 1024;

  // QualitySettings.
  int qualityLevel = 2;
  int vSyncCount = 0;

  // Collector.
  bool gcEnabled = true;
  int gcCollectCount = 0;

  // PlayerPrefs.
  using PrefValue = std::variant<int, float, std::string>;
  std::map<std::string, PrefValue> prefs;
  bool prefsLoaded = false;
  bool prefsDirty = false;
  std::string PrefsFile() const;
  void LoadPrefs();
  bool SavePrefs();
};

AppState& App();

}  // namespace engine
