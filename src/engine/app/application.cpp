/*
 * Static access to the application part of the current world's AppState. Getters and setters go
 * straight to its fields, so no values are kept here and a change of world changes what they
 * return. Quit, RequestRestart and the Report calls only record a request and return at once.
 */
#include "engine/app/application.h"

#include "engine/app/app_state.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

RuntimePlatform Application::platform() { return App().platform; }
void Application::set_platform(RuntimePlatform p) { App().platform = p; }
bool Application::isMobilePlatform() {
  auto p = App().platform;
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
// Asks for the world without requiring one, so it can be called when none exists and then gives
// false.
bool Application::isPlaying() {
  World* w = World::CurrentOrNull();
  return w && w->isPlaying();
}
bool Application::isFocused() { return App().focused; }
const std::string& Application::version() { return App().version; }
const std::string& Application::identifier() { return App().identifier; }
const std::string& Application::productName() { return App().productName; }
const std::string& Application::persistentDataPath() { return App().persistentDataPath; }
const std::string& Application::dataPath() { return App().dataPath; }
bool Application::isDevelopmentBuild() { return App().isDevelopmentBuild; }
SystemLanguage Application::systemLanguage() { return App().systemLanguage; }
int Application::targetFrameRate() { return App().targetFrameRate; }
void Application::set_targetFrameRate(int fps) { App().targetFrameRate = fps; }

void Application::Quit(int exitCode) {
  // The caller keeps running after this. When called twice, the later exit code replaces the
  // earlier one.
  App().quitRequested = true;
  App().quitExitCode = exitCode;
}

void Application::RequestRestart() { App().restartRequested = true; }

void Application::OpenURL(const std::string& url) {
  // The address is recorded and logged; nothing is opened here.
  App().openedUrls.push_back(url);
  Log::Info("Application.OpenURL " + url);
}

// Overwrites an undelivered report, so the last one before the frame starts counts.
void Application::ReportPause(bool paused) { App().pendingPause = paused; }
void Application::ReportFocus(bool focused) { App().pendingFocus = focused; }
Event<void(bool)>& Application::focusChanged() { return App().focusChanged; }
Event<void()>& Application::quitting() { return App().quitting; }

}  // namespace engine
