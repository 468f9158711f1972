/*
 * Plain data holding one trigger name for each of five states. Fields hands each string to a
 * visitor under its member name, and the defaults stand until something overwrites them.
 */
#pragma once
#include <string>

#include "engine/core/fields.h"

namespace engine {

// Animator trigger names a selectable sets per state.
struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";

  void Fields(FieldVisitor& v) {
    v("normalTrigger", normalTrigger);
    v("highlightedTrigger", highlightedTrigger);
    v("pressedTrigger", pressedTrigger);
    v("selectedTrigger", selectedTrigger);
    v("disabledTrigger", disabledTrigger);
  }
};

}  // namespace engine
