/*
 * Forwards each form of send to the matching overload of the gate, so a notifier keeps no bus
 * state beyond one cached pointer.
 */
#include "framework/bus/notifier.h"

#include "framework/bus/gate.h"

namespace MVC::Entrance {

Interfaces::IGate& Notifier::Gate() {
  // Looked up on first use, so constructing a notifier does not touch the gate singleton.
  if (!m_Gate) m_Gate = &Gate::Instance();
  return *m_Gate;
}

void Notifier::SendNotification(uint32_t id) { Gate().SendNotification(id); }
void Notifier::SendNotification(uint32_t id, Interfaces::NotificationParameter parameter) {
  Gate().SendNotification(id, std::move(parameter));
}
void Notifier::SendNotification(uint32_t id, int value) { Gate().SendNotification(id, value); }
void Notifier::SendNotification(uint32_t id, float value) { Gate().SendNotification(id, value); }
void Notifier::SendNotification(uint32_t id, const std::string& value) { Gate().SendNotification(id, value); }

}  // namespace MVC::Entrance
