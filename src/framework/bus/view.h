#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/bus/observer.h"
#include "framework/bus/view_mediator.h"

namespace MVC::Core {

// The mediator and observer registry (one per world). Its lock guards the maps and is never
// held while handlers run. A delivery walks a copy of the id's observers and skips any that
// a handler removed meanwhile, so handlers may register and remove mediators.
class View {
 public:
  static View& Instance();
  virtual ~View() = default;

  bool HasMediator(uint32_t mediatorId) const;
  // The first mediator of an id stays; a later one is ignored (no OnRegister).
  void RegisterMediator(const std::shared_ptr<Entrance::ViewMediator>& mediator);
  void RegisterObserver(uint32_t notifyId, const std::shared_ptr<Entrance::Observer>& observer);
  void RemoveMediator(uint32_t mediatorId);
  void RemoveObserver(uint32_t notifyId, const Entrance::ViewMediator* mediator);
  std::shared_ptr<Entrance::ViewMediator> RetrieveMediator(uint32_t mediatorId) const;

  void NotifyObservers(const std::shared_ptr<Interfaces::INotification>& notification);
  void NotifyObservers(uint32_t id);
  void NotifyObservers(uint32_t id, int value);
  void NotifyObservers(uint32_t id, float value);
  void NotifyObservers(uint32_t id, const std::string& value);

  // Ids that have at least one observer.
  std::vector<uint32_t> ObservedIds() const;

 protected:
  virtual void InitializeView() {}

 private:
  template <class Call>
  void Deliver(uint32_t id, const Call& call);
  bool StillObserving(uint32_t id, const Entrance::Observer* observer) const;
  void RemoveObserverLocked(uint32_t notifyId, const Entrance::ViewMediator* mediator);

  std::map<uint32_t, std::shared_ptr<Entrance::ViewMediator>> m_MediatorMap;
  using ObserverList = std::vector<std::shared_ptr<Entrance::Observer>>;
  std::map<uint32_t, ObserverList> m_ObserverMap;
  // Emptied snapshot lists, reused by later deliveries (a handler's own sends take another), so
  // that sending a message allocates nothing once the bus is warm.
  std::vector<ObserverList> m_SpareSnapshots;
  mutable std::recursive_mutex m_SyncLock;  // a mediator's interest list may reach the bus
};

}  // namespace MVC::Core
