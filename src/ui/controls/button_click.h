#pragma once
#include "engine/ui/widgets/button.h"
#include "framework/core/h_action.h"

namespace ui_buttons {

// Adds `handler` to the button's clicks; false, adding nothing, when the template has no such
// button.
inline bool AddClick(engine::Button* button, const H_Action<>& handler) {
  if (!button) return false;
  button->onClick().AddListener(handler);
  return true;
}

}  // namespace ui_buttons
