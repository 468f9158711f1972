#pragma once
#include <memory>
#include <string>

#include "engine/core/event_list.h"

// One preset's registration under its name: firing the name starts the preset.
struct HColorEventItem {
  std::string key;
  int callBackIndex = 0;
  std::shared_ptr<engine::EventList<>> callBack;

  explicit HColorEventItem(std::string key_);

  // Starts the preset `key` on the current controller (none: nothing).
  void Call() const;
};
