/*
 * Polls the S key in Update and, in the frame it goes down, logs a path stamped with the local
 * time and passes that same path to the screen capture.
 */
#include "framework/core/screen_shot_all_screen.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/screen_capture.h"
#include "engine/time/wall_clock.h"

ENGINE_REGISTER(ScreenShotALLScreen);

namespace {
constexpr int64_t kTicksPerMillisecond = 10000;
// 719162 days lie between 0001-01-01 and 1970-01-01; times 86400000 ms this gives the constant.
constexpr int64_t kMillisFromYearOneToUnixEpoch = 62135596800000LL;
}  // namespace

int64_t ScreenShotALLScreen::LocalTicksNow() {
  // Now() holds local fields; read as UTC they count from the local epoch.
  return (engine::WallClock::Now().ToUnixMillis() + kMillisFromYearOneToUnixEpoch) * kTicksPerMillisecond;
}

// The ticks have millisecond resolution, so two calls within the same millisecond give the same
// path.
std::string ScreenShotALLScreen::ScreenshotPath() {
  return engine::Application::persistentDataPath() + "/CaptureScreenshot" + std::to_string(LocalTicksNow()) +
         ".png";
}

void ScreenShotALLScreen::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::S)) return;
  std::string path = ScreenshotPath();
  engine::Log::Info(path);
  engine::ScreenCapture::CaptureScreenshot(path);
}
