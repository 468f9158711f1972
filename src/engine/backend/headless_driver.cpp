#include "engine/backend/headless_driver.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/app/app_state.h"
#include "engine/app/file_io.h"
#include "engine/backend/transcript.h"
#include "engine/core/log.h"
#include "engine/input/input_script_player.h"
#include "engine/scene/world.h"
#include "engine/time/wall_clock.h"

namespace engine {

HeadlessDriver::HeadlessDriver(World& world, const DriverOptions& options)
    : world_(world), options_(options) {}

bool HeadlessDriver::Configure(std::string& error) {
  world_.MakeCurrent();
  AppState& app = App();
  if (!options_.dataDir.empty()) app.persistentDataPath = options_.dataDir;
  if (!options_.assetsDir.empty()) {
    app.assetsRoot = options_.assetsDir;
    app.dataPath = options_.assetsDir;
  }
  if (!EnsureDirectory(app.persistentDataPath, &error)) return false;
  world_.random().InitState(options_.seed);
  if (!options_.wallClockStart.empty()) {
    DateTime start;
    if (!DateTime::TryParse(options_.wallClockStart, start)) {
      error = "--wall-clock: cannot read '" + options_.wallClockStart + "'";
      return false;
    }
    WallClock::SetStart(start);
  }
  WallClock::SetUtcOffsetMinutes(options_.utcOffsetMinutes);
  if (!options_.transcriptPath.empty() && !Transcript::OpenFile(options_.transcriptPath)) {
    error = "cannot write the transcript to " + options_.transcriptPath;
    return false;
  }
  if (!options_.inputScript.empty() && !PlayInputScriptFile(options_.inputScript, error)) {
    error = "--input: " + error;
    return false;
  }
  return true;
}

int HeadlessDriver::Run(const std::function<void()>& boot) {
  world_.MakeCurrent();
  if (boot) World::SafeCall(nullptr, "boot", boot);
  int limit = options_.frames;
  if (options_.seconds >= 0) {
    double frames = std::ceil(options_.seconds / options_.step - 1e-9);
    int bySeconds = static_cast<int>(std::clamp(frames, 0.0, static_cast<double>(INT_MAX)));
    limit = limit < 0 ? bySeconds : std::min(limit, bySeconds);
  }
  AppState& app = App();
  while ((limit < 0 || framesRun_ < limit) && !app.quitRequested) {
    world_.Frame(options_.step);
    ++framesRun_;
  }
  return app.quitRequested ? app.quitExitCode : 0;
}

}  // namespace engine
