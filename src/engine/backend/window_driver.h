#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/driver_options.h"

namespace engine {

class RasterTarget;
class World;

struct WindowSettings {
  std::string title;  // the application's product name when empty
  // Sleeps out each frame to the game's target frame rate (60 when it sets none).
  bool pace = true;
  // The longest frame delta: a longer stall counts as this much game time.
  double maxDelta = 0.1;
  // Seconds on a steady clock; the machine's when empty (tests pass their own).
  std::function<double()> clock;
  // Plays the world's sources on the sound device (the window runs without when there is none).
  bool sound = true;
};

// Runs the frame loop in an SDL window on real time: each frame reads the window's events
// into the engine's input, runs World::Frame with the measured (capped) delta, and at the
// frame's draw step renders the world with the software renderer into the window. The window
// opens at the Screen size (shrunk to fit the display) and a resize changes the Screen.
// Closing it quits with exit code 0. Sound goes to the device through the audio mixer after
// each frame, held while the app has no focus. The driver must not outlive its world.
class WindowDriver {
 public:
  WindowDriver(World& world, const DriverOptions& options, WindowSettings settings = {});
  ~WindowDriver();
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  // Applies the options as the headless driver does, then opens the window. False with
  // `error` set when either fails (no display, a build without SDL).
  bool Configure(std::string& error);
  // Boots, then runs frames until the frame or time limit (unscaled seconds) or a quit.
  // Returns the exit code.
  int Run(const std::function<void()>& boot);
  // One frame; false once the game has asked to quit.
  bool RunFrame();
  int framesRun() const { return framesRun_; }
  // What the window shows: the last frame drawn.
  const RasterTarget& lastFrame() const;
  // Where the window's inside is on the display, in display pixels from the top left; false
  // without a window.
  bool windowBounds(int& x, int& y, int& width, int& height) const;

 private:
  struct Window;
  World& world_;
  DriverOptions options_;
  WindowSettings settings_;
  std::unique_ptr<Window> window_;
  int framesRun_ = 0;
};

}  // namespace engine
