#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/behaviour.h"

// Debug screenshot on a key: pressing S writes the whole screen to a PNG in the persistent
// data folder.
class ScreenShotALLScreen : public engine::Behaviour {
  ENGINE_OBJECT(ScreenShotALLScreen, engine::Behaviour)

  void Update() override;

  // persistent data folder + "/CaptureScreenshot" + local time in 100-ns ticks + ".png".
  static std::string ScreenshotPath();
  // Local time as 100-ns ticks from 0001-01-01.
  static int64_t LocalTicksNow();
};
