#pragma once
#include <cstdint>
#include <string>

#include "framework/bus/mvc_interfaces.h"

// The last segments of the game's namespaces (MVC.Entrance.Gate, MVC.Entrance.Observer)
// would clash with their classes in C++: those types live in MVC::Entrance.
namespace MVC::Entrance {

class Notification : public Interfaces::INotification {
 public:
  explicit Notification(uint32_t id) : m_NotifyId(id) {}
  Notification(uint32_t id, Interfaces::NotificationParameter parameter)
      : m_NotifyId(id), m_Parameter(std::move(parameter)) {}

  uint32_t NotifyId() const override { return m_NotifyId; }
  const Interfaces::NotificationParameter& Parameter() const override { return m_Parameter; }
  std::string ToString() const override { return "Notification ID: " + std::to_string(m_NotifyId); }

 private:
  uint32_t m_NotifyId;
  Interfaces::NotificationParameter m_Parameter;
};

}  // namespace MVC::Entrance
