#pragma once
#include <functional>

#include "engine/backend/driver_options.h"

namespace engine {

class World;

// Runs frames on the virtual clock with a fixed step, as fast as the machine allows, until the
// frame or time limit or until the game quits. Returns the exit code.
class HeadlessDriver {
 public:
  HeadlessDriver(World& world, const DriverOptions& options);
  // Applies the options to the world (data folder, seed, wall clock, transcript).
  bool Configure(std::string& error);
  int Run(const std::function<void()>& boot);
  int framesRun() const { return framesRun_; }

 private:
  World& world_;
  DriverOptions options_;
  int framesRun_ = 0;
};

}  // namespace engine
