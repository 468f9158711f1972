// The game executable: headless by default, on the virtual clock; --window opens an SDL window.
#include <cstdio>
#include <string>
#include <thread>

#include "engine/app/app_state.h"
#include "engine/app/application.h"
#include "engine/assets/content_scenes.h"
#include "engine/backend/driver_options.h"
#include "engine/backend/headless_driver.h"
#include "engine/backend/transcript.h"
#include "engine/backend/window_driver.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "run/boot/auto_play_taps.h"

// Runs one scene from start to stop. Bad arguments, a failed driver configuration and an unknown
// scene end with 2 before any frame runs; help ends with 0; otherwise the exit code is the one the
// driver's Run returns.
int main(int argc, char** argv) {
  engine::DriverOptions options;
  std::string error;
  if (!engine::ParseDriverArgs(argc, argv, options, error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", engine::DriverUsage().c_str());
    return 0;
  }
  // A window runs until it is closed unless a limit is given.
  const bool windowUntilClosed = options.window && options.frames < 0 && options.seconds < 0;
  // Has to come after windowUntilClosed is worked out, which relies on both limits still being
  // negative. With no limit given the run gets 900 frames; with only seconds given, frames stays
  // negative.
  if (options.frames < 0 && options.seconds < 0) options.frames = 900;
  if (options.scene.empty()) options.scene = "Boot";  // an empty --scene is refused above

  engine::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  engine::World world(worldOptions);
  engine::HeadlessDriver driver(world, options);
  engine::DriverOptions windowOptions = options;
  // The default of 900 is already in the copied options, so an unlimited window gets its -1 back
  // here.
  if (windowUntilClosed) windowOptions.frames = -1;
  engine::WindowDriver window(world, windowOptions);
  // Both drivers are built on the same world, but only the chosen one is configured and later run.
  if (!(options.window ? window.Configure(error) : driver.Configure(error))) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 2;
  }
  engine::ContentScenes::Install();
  // Checked before the run starts, so a mistyped scene name ends with a message and code 2 instead
  // of an empty run.
  if (!engine::ContentScenes::Exists(options.scene)) {
    std::fprintf(stderr, "game: no scene '%s' in the content pack %s\n", options.scene.c_str(),
                 engine::App().assetsRoot.c_str());
    return 2;
  }
  engine::Transcript::Line(options.window ? std::string("game: window start")
                                          : "game: headless start (step " +
                                                std::to_string(options.step) + " s)");
  // Handed to Run below. It captures main's locals by reference, which holds as long as it is
  // called before main returns.
  auto boot = [&] {
    if (options.autoPlay) AutoPlayTaps::Install();
    engine::Transcript::Line("game: scene " + options.scene);
    // A scene that logs errors while it is built and woken is broken content: stop, not play on.
    int errors = 0;
    // `errors` is a plain int, so the listener counts only what this thread logs; an error from
    // another thread neither fails the scene nor races on the counter.
    const std::thread::id mainThread = std::this_thread::get_id();
    int listener = engine::Log::AddListener([&](const engine::LogEntry& e) {
      if (e.type == engine::LogType::Error && std::this_thread::get_id() == mainThread) ++errors;
    });
    engine::SceneManager::LoadScene(options.scene);
    // The listener refers to locals of this lambda, so it has to go before they do. Errors logged
    // after this point no longer count against the scene.
    engine::Log::RemoveListener(listener);
    if (errors > 0) {
      std::fprintf(stderr, "game: the scene '%s' did not load cleanly (%d error%s above)\n",
                   options.scene.c_str(), errors, errors == 1 ? "" : "s");
      // Code 1 marks a scene that was found but loaded with errors, apart from the 2 of a run that
      // never began.
      engine::Application::Quit(1);
    }
  };
  int code = options.window ? window.Run(boot) : driver.Run(boot);
  int framesRun = options.window ? window.framesRun() : driver.framesRun();
  engine::Transcript::Line("game: stopped after " + std::to_string(framesRun) + " frames, " +
                           std::to_string(world.time().unscaledTime) + " s of game time, exit " +
                           std::to_string(code));
  return code;
}
