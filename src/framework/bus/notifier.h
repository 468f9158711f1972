#pragma once
#include <cstdint>
#include <string>

#include "framework/bus/mvc_interfaces.h"

namespace MVC::Interfaces {
class IGate;
}

namespace MVC::Entrance {

// Base of mediators and proxies: its sends go to the facade, bound on first use.
class Notifier : public Interfaces::INotifyer {
 public:
  void SendNotification(uint32_t id) override;
  void SendNotification(uint32_t id, Interfaces::NotificationParameter parameter) override;
  void SendNotification(uint32_t id, int value) override;
  void SendNotification(uint32_t id, float value) override;
  void SendNotification(uint32_t id, const std::string& value) override;

 protected:
  Interfaces::IGate& Gate();

 private:
  Interfaces::IGate* m_Gate = nullptr;
};

}  // namespace MVC::Entrance
