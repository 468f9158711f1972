#pragma once
#include "engine/scene/world_system.h"

namespace engine {

// The app's Java-side ad helper on Android, which needs the current activity before the ad
// SDK starts. Headless it only records that it was handed one.
class JavaAdHelper : public WorldSystem {
 public:
  // Creates the helper object and hands it the current activity (its metadata call).
  static void SetCurrentActivity();
  static bool hasActivity();

 private:
  bool hasActivity_ = false;
};

}  // namespace engine
