#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "framework/bus/view_mediator.h"

namespace MVC::Entrance {

// One registry entry standing for one mediator; the mediator is read under the observer's
// own lock, which is released before the mediator's handler runs.
class Observer {
 public:
  explicit Observer(std::shared_ptr<ViewMediator> mediator) : m_NotifyMediator(std::move(mediator)) {}

  bool CompareNotifyMediator(const ViewMediator* mediator) const;
  void NotifyObserver(const std::shared_ptr<Interfaces::INotification>& notification) const;
  void NotifyObserver(uint32_t id) const;
  void NotifyObserver(uint32_t id, int value) const;
  void NotifyObserver(uint32_t id, float value) const;
  void NotifyObserver(uint32_t id, const std::string& value) const;
  void NotifyMediator(std::shared_ptr<ViewMediator> mediator);

 private:
  std::shared_ptr<ViewMediator> Held() const;
  mutable std::mutex m_SyncLock;
  std::shared_ptr<ViewMediator> m_NotifyMediator;
};

}  // namespace MVC::Entrance
