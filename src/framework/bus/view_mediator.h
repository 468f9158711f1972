#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/bus/mvc_interfaces.h"
#include "framework/bus/notifier.h"

namespace MVC::Entrance {

// A participant of the bus: lists the notification ids it handles; every handler does
// nothing until overridden. Registered through the facade as a std::shared_ptr.
class ViewMediator : public Notifier, public Interfaces::IViewMediator {
 public:
  explicit ViewMediator(uint32_t mediatorId) : m_MediatorId(mediatorId) {}

  std::vector<uint32_t> ListReferNotification() override { return {}; }
  void OnRegister() override {}
  void OnRemove() override {}
  uint32_t MediatorId() const override { return m_MediatorId; }
  void HandleNotification(const std::shared_ptr<Interfaces::INotification>&) override {}
  void HandleNotification(uint32_t) override {}
  void HandleNotification(uint32_t, int) override {}
  void HandleNotification(uint32_t, float) override {}
  void HandleNotification(uint32_t, const std::string&) override {}

 private:
  uint32_t m_MediatorId;
};

}  // namespace MVC::Entrance
