#pragma once
#include "engine/core/enum_names.h"
#include "engine/core/fields.h"

namespace engine {

class Selectable;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
ENGINE_ENUM_NAMES(NavigationMode, {"None", 0}, {"Horizontal", 1}, {"Vertical", 2},
                  {"Automatic", 3}, {"Explicit", 4});

// How a selectable takes part in keyboard/gamepad navigation. With None a press does not
// select it.
struct Navigation {
  NavigationMode mode = NavigationMode::Automatic;
  bool wrapAround = false;

  void Fields(FieldVisitor& v) {
    v("mode", mode);
    v("wrapAround", wrapAround);
  }
};

}  // namespace engine
