#pragma once
#include "engine/scene/world_system.h"

namespace engine {

// The on-device debug console package: started once by a debug start-up; headless it only
// records that it runs.
class DebugConsole : public WorldSystem {
 public:
  static void Start();
  static bool started();

 private:
  bool started_ = false;
};

}  // namespace engine
