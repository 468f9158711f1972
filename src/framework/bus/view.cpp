/*
 * Keeps two tables, mediators by their own id and observers by notification id, and delivers
 * notifications through them. Registering a mediator enters one shared observer under the ids it
 * lists, and removing it strikes those entries again. Each NotifyObservers overload wraps its
 * arguments in a lambda for Deliver, which finds the receivers and runs it on them.
 */
#include "framework/bus/view.h"

#include <algorithm>

#include "framework/core/world_local.h"

namespace MVC::Core {
namespace {
struct ViewSlot {
  std::unique_ptr<View> instance;
};
std::mutex& CreationLock() {
  static std::mutex m_SyncInstance;
  return m_SyncInstance;
}
}  // namespace

View& View::Instance() {
  auto& slot = framework::WorldLocal<ViewSlot>();
  if (!slot.instance) {
    std::lock_guard<std::mutex> hold(CreationLock());
    if (!slot.instance) {
      slot.instance = std::make_unique<View>();
      slot.instance->InitializeView();
    }
  }
  return *slot.instance;
}

bool View::HasMediator(uint32_t mediatorId) const {
  std::lock_guard<std::recursive_mutex> hold(m_SyncLock);
  return m_MediatorMap.count(mediatorId) > 0;
}

// Gives null for an unknown id; otherwise the caller shares ownership, so the mediator survives
// its own removal.
std::shared_ptr<Entrance::ViewMediator> View::RetrieveMediator(uint32_t mediatorId) const {
  std::lock_guard<std::recursive_mutex> hold(m_SyncLock);
  auto it = m_MediatorMap.find(mediatorId);
  return it == m_MediatorMap.end() ? nullptr : it->second;
}

void View::RegisterObserver(uint32_t notifyId, const std::shared_ptr<Entrance::Observer>& observer) {
  // RegisterMediator calls this with the lock already held, which works because the mutex is
  // recursive.
  std::lock_guard<std::recursive_mutex> hold(m_SyncLock);
  m_ObserverMap[notifyId].push_back(observer);
}

void View::RegisterMediator(const std::shared_ptr<Entrance::ViewMediator>& mediator) {
  if (!mediator) return;
  {
    std::lock_guard<std::recursive_mutex> hold(m_SyncLock);
    uint32_t id = mediator->MediatorId();
    if (m_MediatorMap.count(id)) return;
    m_MediatorMap.emplace(id, mediator);
    std::vector<uint32_t> interests = mediator->ListReferNotification();
    if (!interests.empty()) {
      auto observer = std::make_shared<Entrance::Observer>(mediator);
      for (uint32_t notifyId : interests) RegisterObserver(notifyId, observer);  // twice listed, twice held
    }
  }
  // Runs after this call's hold on the lock has ended, with both tables already filled, so the
  // mediator can look itself up or send from here.
  mediator->OnRegister();
}

void View::RemoveObserverLocked(uint32_t notifyId, const Entrance::ViewMediator* mediator) {
  auto it = m_ObserverMap.find(notifyId);
  if (it == m_ObserverMap.end()) return;
  auto& list = it->second;
  // Removes only the first match, so a mediator that listed an id twice needs two calls.
  // RemoveMediator makes them, because it walks the same interest list.
  for (auto o = list.begin(); o != list.end(); ++o) {
    if ((*o)->CompareNotifyMediator(mediator)) {
      list.erase(o);
      break;
    }
  }
  // An id without observers loses its map entry, which keeps ObservedIds limited to ids that
  // somebody hears.
  if (list.empty()) m_ObserverMap.erase(it);
}

void View::RemoveObserver(uint32_t notifyId, const Entrance::ViewMediator* mediator) {
  std::lock_guard<std::recursive_mutex> hold(m_SyncLock);
  RemoveObserverLocked(notifyId, mediator);
}

void View::RemoveMediator(uint32_t mediatorId) {
  std::shared_ptr<Entrance::ViewMediator> mediator;
  {
    std::lock_guard<std::recursive_mutex> hold(m_SyncLock);
    auto it = m_MediatorMap.find(mediatorId);
    if (it == m_MediatorMap.end()) return;
    // This reference keeps the mediator alive past the map erase below, so OnRemove still has an
    // object to run on.
    mediator = it->second;
    for (uint32_t notifyId : mediator->ListReferNotification()) RemoveObserverLocked(notifyId, mediator.get());
    // Ids the mediator no longer lists would still reach it: a removed mediator hears nothing.
    for (auto o = m_ObserverMap.begin(); o != m_ObserverMap.end();) {
      std::erase_if(o->second, [&](const auto& obs) { return obs->CompareNotifyMediator(mediator.get()); });
      o = o->second.empty() ? m_ObserverMap.erase(o) : std::next(o);
    }
    m_MediatorMap.erase(mediatorId);
  }
  mediator->OnRemove();
}

bool View::StillObserving(uint32_t id, const Entrance::Observer* observer) const {
  std::lock_guard<std::recursive_mutex> hold(m_SyncLock);
  auto it = m_ObserverMap.find(id);
  if (it == m_ObserverMap.end()) return false;
  // Compares addresses only; the snapshot in Deliver owns the observer, so its address cannot be
  // reused during the check.
  return std::any_of(it->second.begin(), it->second.end(), [&](const auto& o) { return o.get() == observer; });
}

template <class Call>
void View::Deliver(uint32_t id, const Call& call) {
  ObserverList snapshot;
  {
    std::lock_guard<std::recursive_mutex> hold(m_SyncLock);
    auto it = m_ObserverMap.find(id);
    if (it == m_ObserverMap.end()) return;
    if (!m_SpareSnapshots.empty()) {
      snapshot = std::move(m_SpareSnapshots.back());
      m_SpareSnapshots.pop_back();
    }
    // Copying into a recycled list reuses its capacity. An observer registered during this
    // delivery is not in the copy and first hears the next send.
    snapshot.assign(it->second.begin(), it->second.end());
  }
  // Returns the list on every exit, including when a handler throws. Clearing comes before
  // locking, so an observer or mediator whose last reference sat in the snapshot is destroyed
  // outside this lock.
  struct GiveBack {
    View& view;
    ObserverList& list;
    ~GiveBack() {
      list.clear();
      std::lock_guard<std::recursive_mutex> hold(view.m_SyncLock);
      view.m_SpareSnapshots.push_back(std::move(list));
    }
  } giveBack{*this, snapshot};
  for (const auto& observer : snapshot)
    if (StillObserving(id, observer.get())) call(*observer);  // a handler's error reaches the sender
}

void View::NotifyObservers(const std::shared_ptr<Interfaces::INotification>& notification) {
  if (!notification) return;
  Deliver(notification->NotifyId(), [&](const Entrance::Observer& o) { o.NotifyObserver(notification); });
}
void View::NotifyObservers(uint32_t id) {
  Deliver(id, [&](const Entrance::Observer& o) { o.NotifyObserver(id); });
}
void View::NotifyObservers(uint32_t id, int value) {
  Deliver(id, [&](const Entrance::Observer& o) { o.NotifyObserver(id, value); });
}
void View::NotifyObservers(uint32_t id, float value) {
  Deliver(id, [&](const Entrance::Observer& o) { o.NotifyObserver(id, value); });
}
void View::NotifyObservers(uint32_t id, const std::string& value) {
  Deliver(id, [&](const Entrance::Observer& o) { o.NotifyObserver(id, value); });
}

// The ids come out in ascending order, as the map keeps them, and the result is a copy that later
// registrations do not change.
std::vector<uint32_t> View::ObservedIds() const {
  std::lock_guard<std::recursive_mutex> hold(m_SyncLock);
  std::vector<uint32_t> ids;
  for (const auto& kv : m_ObserverMap) ids.push_back(kv.first);
  return ids;
}

}  // namespace MVC::Core
