/*
 * Stands between a notification id's list and the mediator that handles it. Each NotifyObserver
 * overload fetches the mediator through Held and calls the matching handler; with no mediator held
 * the notification is dropped.
 */
#include "framework/bus/observer.h"

namespace MVC::Entrance {

// Returns a copy of the pointer, so the mediator outlives the running handler even if
// NotifyMediator swaps it meanwhile.
std::shared_ptr<ViewMediator> Observer::Held() const {
  std::lock_guard<std::mutex> hold(m_SyncLock);
  return m_NotifyMediator;
}

bool Observer::CompareNotifyMediator(const ViewMediator* mediator) const { return Held().get() == mediator; }

void Observer::NotifyObserver(const std::shared_ptr<Interfaces::INotification>& notification) const {
  if (auto m = Held()) m->HandleNotification(notification);
}
void Observer::NotifyObserver(uint32_t id) const {
  if (auto m = Held()) m->HandleNotification(id);
}
void Observer::NotifyObserver(uint32_t id, int value) const {
  if (auto m = Held()) m->HandleNotification(id, value);
}
void Observer::NotifyObserver(uint32_t id, float value) const {
  if (auto m = Held()) m->HandleNotification(id, value);
}
void Observer::NotifyObserver(uint32_t id, const std::string& value) const {
  if (auto m = Held()) m->HandleNotification(id, value);
}

void Observer::NotifyMediator(std::shared_ptr<ViewMediator> mediator) {
  std::lock_guard<std::mutex> hold(m_SyncLock);
  m_NotifyMediator = std::move(mediator);
}

}  // namespace MVC::Entrance
