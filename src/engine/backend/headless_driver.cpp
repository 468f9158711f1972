/*
 * Prepares a world from the command line and runs it frame by frame with a fixed step, without
 * waiting on a real clock. Configure applies the folders, seed, clock, transcript and input
 * script, and stops at the first one that fails; what it applied before that stays. Run is meant
 * to follow a successful Configure: it boots the game, then steps the world until a limit or a
 * quit request.
 */
#include "engine/backend/headless_driver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "engine/app/app_state.h"
#include "engine/app/file_io.h"
#include "engine/backend/transcript.h"
#include "engine/core/log.h"
#include "engine/input/input_script_player.h"
#include "engine/scene/world.h"
#include "engine/time/wall_clock.h"

namespace engine {
namespace {
// Empty when `dir` holds a content pack (a Resources or a Scenes folder).
std::string ContentPackProblem(const std::string& dir) {
  namespace fs = std::filesystem;
  // The overloads taking an error code report failures through it instead of throwing.
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  // Tested before `ec`, which a missing folder may set too, so that this case gets the plainer
  // message.
  if (status.type() == fs::file_type::not_found)
    return "the content pack folder " + dir + " does not exist";
  if (ec) return "cannot read the content pack folder " + dir + ": " + ec.message();
  if (!fs::is_directory(status)) return "the content pack folder " + dir + " is not a folder";
  if (fs::is_directory(fs::path(dir) / "Resources", ec) ||
      fs::is_directory(fs::path(dir) / "Scenes", ec))
    return {};
  return dir + " holds no content pack (no Resources or Scenes folder)";
}
}  // namespace

HeadlessDriver::HeadlessDriver(World& world, const DriverOptions& options)
    : world_(world), options_(options) {}

bool HeadlessDriver::Configure(std::string& error) {
  world_.MakeCurrent();
  AppState& app = App();
  // An option left empty keeps the path the app state already has.
  if (!options_.dataDir.empty()) app.persistentDataPath = options_.dataDir;
  if (!options_.assetsDir.empty()) {
    app.assetsRoot = options_.assetsDir;
    app.dataPath = options_.assetsDir;
  }
  // Checks the folder in effect, so a default one is tested too; the prefix appears only when the
  // option chose it.
  if (std::string problem = ContentPackProblem(app.assetsRoot); !problem.empty()) {
    error = (options_.assetsDir.empty() ? "" : "--assets: ") + problem;
    return false;
  }
  // Saves must not be lost into the log: a data folder that cannot be written stops here.
  if (!EnsureDirectory(app.persistentDataPath, &error) ||
      !CanWriteDirectory(app.persistentDataPath, &error))
    return false;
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
    // The player's own message is kept behind the option's name.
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
    // Part of a step counts as a whole frame: 0.25 s at 0.1 s gives 3. The small subtraction
    // absorbs rounding, so a quotient of 60.0000000000001 stays 60 rather than 61.
    double frames = std::ceil(options_.seconds / options_.step - 1e-9);
    // Clamped while still a double, because converting a value beyond the int range is undefined.
    int bySeconds = static_cast<int>(std::clamp(frames, 0.0, static_cast<double>(INT_MAX)));
    // With both limits given, the smaller one wins.
    limit = limit < 0 ? bySeconds : std::min(limit, bySeconds);
  }
  AppState& app = App();
  // Both conditions are tested before each frame, so a quit during boot or a limit of 0 runs none.
  // Without a limit only a quit request ends the loop.
  while ((limit < 0 || framesRun_ < limit) && !app.quitRequested) {
    world_.Frame(options_.step);
    ++framesRun_;
  }
  return app.quitRequested ? app.quitExitCode : 0;
}

}  // namespace engine
