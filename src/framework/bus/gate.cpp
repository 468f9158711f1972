/*
 * Fronts the message bus with a per-world object, created on the first Instance call, that holds
 * no registrations itself. Construction binds it to the model and the view, and calls are then
 * passed on: proxies to the model, mediators and notifications to the view. A send with a
 * parameter array is first wrapped in a Notification, while the int, float and string forms go
 * through as they are.
 */
#include "framework/bus/gate.h"

#include <mutex>

#include "framework/bus/models.h"
#include "framework/bus/notification.h"
#include "framework/bus/view.h"
#include "framework/core/world_local.h"

namespace MVC::Entrance {
namespace {
struct GateSlot {
  std::unique_ptr<Gate> m_Instance;
};
std::mutex& CreationLock() {
  static std::mutex m_SyncLockInstance;
  return m_SyncLockInstance;
}
}  // namespace

Interfaces::IGate& Gate::Instance() {
  auto& slot = framework::WorldLocal<GateSlot>();
  if (!slot.m_Instance) {
    std::lock_guard<std::mutex> hold(CreationLock());
    if (!slot.m_Instance) slot.m_Instance = std::make_unique<Gate>();
  }
  return *slot.m_Instance;
}

// Runs from the constructor, where virtual calls resolve to this class's own versions, so
// overrides in a subclass are not reached at that point.
void Gate::InitializeGate() {
  InitializeModel();
  InitializeController();
  InitializeView();
}
void Gate::InitializeModel() {
  // The model stays owned by its own world slot, so this plain pointer must not be deleted; a
  // repeated call keeps the first binding.
  if (!m_Model) m_Model = &Core::Models::Instance();
}
void Gate::InitializeView() {
  if (!m_View) m_View = &Core::View::Instance();
}

void Gate::SendNotification(uint32_t id, Interfaces::NotificationParameter parameter) {
  // The Notification is shared, so a receiver that keeps the pointer can still read it after the
  // send returns.
  NotifyObservers(std::make_shared<Notification>(id, std::move(parameter)));
}

// The forwards from here on use the pointers untested, relying on the constructor having set both.
bool Gate::HasMediator(uint32_t mediatorId) { return m_View->HasMediator(mediatorId); }
bool Gate::HasProxy(uint32_t proxyId) { return m_Model->HasProxy(proxyId); }
void Gate::NotifyObservers(const std::shared_ptr<Interfaces::INotification>& notification) {
  m_View->NotifyObservers(notification);
}
void Gate::NotifyObservers(uint32_t id) { m_View->NotifyObservers(id); }
void Gate::NotifyObservers(uint32_t id, int value) { m_View->NotifyObservers(id, value); }
void Gate::NotifyObservers(uint32_t id, float value) { m_View->NotifyObservers(id, value); }
void Gate::NotifyObservers(uint32_t id, const std::string& value) { m_View->NotifyObservers(id, value); }
void Gate::RegisterMediator(const std::shared_ptr<ViewMediator>& mediator) { m_View->RegisterMediator(mediator); }
void Gate::RegisterProxy(const std::shared_ptr<Interfaces::IModelProxy>& proxy) { m_Model->RegisterProxy(proxy); }
void Gate::RemoveMediator(uint32_t mediatorId) { m_View->RemoveMediator(mediatorId); }
std::shared_ptr<Interfaces::IModelProxy> Gate::RemoveProxy(uint32_t proxyId) { return m_Model->RemoveProxy(proxyId); }
std::shared_ptr<ViewMediator> Gate::RetrieveMediator(uint32_t mediatorId) {
  return m_View->RetrieveMediator(mediatorId);
}
std::shared_ptr<Interfaces::IModelProxy> Gate::RetrieveProxy(uint32_t proxyId) {
  return m_Model->RetrieveProxy(proxyId);
}

}  // namespace MVC::Entrance
