// The game executable: headless by default, on the virtual clock; --window opens an SDL window.
#include <cstdio>
#include <string>

#include "engine/assets/content_scenes.h"
#include "engine/backend/driver_options.h"
#include "engine/backend/headless_driver.h"
#include "engine/backend/transcript.h"
#include "engine/backend/window_driver.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "run/boot/auto_play_taps.h"

int main(int argc, char** argv) {
  engine::DriverOptions options;
  std::string error;
  if (!engine::ParseDriverArgs(argc, argv, options, error)) {
    std::fprintf(stderr, "game: %s\n%s", error.c_str(), engine::DriverUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", engine::DriverUsage().c_str());
    return 0;
  }
  // A window runs until it is closed unless a limit is given.
  const bool windowUntilClosed = options.window && options.frames < 0 && options.seconds < 0;
  if (options.frames < 0 && options.seconds < 0) options.frames = 900;
  if (options.scene.empty()) options.scene = "Boot";

  engine::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  engine::World world(worldOptions);
  engine::HeadlessDriver driver(world, options);
  engine::DriverOptions windowOptions = options;
  if (windowUntilClosed) windowOptions.frames = -1;
  engine::WindowDriver window(world, windowOptions);
  if (!(options.window ? window.Configure(error) : driver.Configure(error))) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 2;
  }
  engine::Transcript::Line(options.window ? std::string("game: window start")
                                          : "game: headless start (step " +
                                                std::to_string(options.step) + " s)");
  engine::ContentScenes::Install();
  if (!engine::ContentScenes::Exists(options.scene)) {
    std::fprintf(stderr, "game: no scene '%s' in the content pack\n", options.scene.c_str());
    return 2;
  }
  auto boot = [&] {
    if (options.autoPlay) AutoPlayTaps::Install();
    engine::Transcript::Line("game: scene " + options.scene);
    engine::SceneManager::LoadScene(options.scene);
  };
  int code = options.window ? window.Run(boot) : driver.Run(boot);
  int framesRun = options.window ? window.framesRun() : driver.framesRun();
  engine::Transcript::Line("game: stopped after " + std::to_string(framesRun) + " frames, " +
                           std::to_string(world.time().unscaledTime) + " s of game time, exit " +
                           std::to_string(code));
  return code;
}
