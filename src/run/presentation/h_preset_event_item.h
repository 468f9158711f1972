#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event_list.h"
#include "framework/bus/h_global_event_core.h"

// One preset's registration under its name on a controller of named presets (colours, bends):
// firing the name starts the preset on the controller's current instance.
template <class Controller>
struct HPresetEventItem {
  std::string key;
  int callBackIndex = 0;
  std::shared_ptr<engine::EventList<>> callBack;

  explicit HPresetEventItem(std::string key_)
      : key(std::move(key_)), callBack(std::make_shared<engine::EventList<>>()) {
    // The listener keeps its own copy of the key, so the item may move in its list.
    callBack->AddListener([k = key] { Play(k); });
  }

  // Starts the preset `key` on the current controller (none: nothing).
  void Call() const { Play(key); }

  // Registers one item per preset under its `GroupName`, replacing `items`.
  template <class Groups>
  static void RegisterAll(const Groups& groups, std::vector<HPresetEventItem>& items) {
    items.clear();
    for (const auto& group : groups) {
      HPresetEventItem item(group.GroupName);
      item.callBackIndex = HGlobalEventCore::Register(item.key, item.callBack);
      items.push_back(std::move(item));
    }
  }
  static void UnRegisterAll(const std::vector<HPresetEventItem>& items) {
    for (const HPresetEventItem& item : items)
      HGlobalEventCore::UnRegister(item.key, item.callBackIndex);
  }

 private:
  static void Play(const std::string& name) {
    if (Controller* controller = Controller::Instance()) controller->PlayGroup(name);
  }
};
