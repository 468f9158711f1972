#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/bus/msg_manager.h"
#include "framework/bus/view_mediator.h"

namespace testing_support {

// Hands each of the named notifications to `sink` as "msg:<name>", with ":<value>" for an int
// or float argument (floats with two decimals). Register it on the bus gate.
class BusRecorder : public MVC::Entrance::ViewMediator {
 public:
  BusRecorder(uint32_t mediatorId, std::vector<std::string> names,
              std::function<void(std::string)> sink)
      : ViewMediator(mediatorId), names_(std::move(names)), sink_(std::move(sink)) {}

  std::vector<uint32_t> ListReferNotification() override {
    std::vector<uint32_t> ids;
    for (const std::string& name : names_) ids.push_back(MsgManager::GetMsg(name));
    return ids;
  }
  void HandleNotification(uint32_t id) override { sink_("msg:" + NameOf(id)); }
  void HandleNotification(uint32_t id, int value) override {
    sink_("msg:" + NameOf(id) + ":" + std::to_string(value));
  }
  void HandleNotification(uint32_t id, float value) override {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    sink_("msg:" + NameOf(id) + ":" + text);
  }

 private:
  std::string NameOf(uint32_t id) const {
    for (const std::string& name : names_)
      if (MsgManager::GetMsg(name) == id) return name;
    return "?";
  }
  std::vector<std::string> names_;
  std::function<void(std::string)> sink_;
};

}  // namespace testing_support
