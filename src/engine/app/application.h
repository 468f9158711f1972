#pragma once
#include <string>

#include "engine/app/runtime_platform.h"
#include "engine/core/event.h"

namespace engine {

class Application {
 public:
  static RuntimePlatform platform();
  static void set_platform(RuntimePlatform p);
  static bool isMobilePlatform();
  static bool isEditor() { return false; }
  static bool isPlaying();  // false once shutdown has begun
  static bool isFocused();
  static const std::string& version();
  static const std::string& identifier();
  static const std::string& productName();
  static const std::string& persistentDataPath();
  static const std::string& dataPath();
  static bool isDevelopmentBuild();
  static SystemLanguage systemLanguage();
  static int targetFrameRate();
  static void set_targetFrameRate(int fps);
  static void Quit(int exitCode = 0);
  static void RequestRestart();
  static void OpenURL(const std::string& url);

  // The platform reports pause and focus; components hear of them at the next frame's start.
  static void ReportPause(bool paused);
  static void ReportFocus(bool focused);
  static Event<void(bool)>& focusChanged();
  static Event<void()>& quitting();
};

// Absolute path of the content pack's folder (assets/), from MR_ASSETS_DIR or the source tree.
std::string DefaultAssetsRoot();
// The per-user data folder: MR_DATA_DIR, else $XDG_DATA_HOME or ~/.local/share, + "/music_runner".
std::string DefaultDataDir();

}  // namespace engine
