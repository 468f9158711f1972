/*
 * Stores proxies by id in one map per world, with the instance's mutex held around each access to
 * the map. Registering and removing change the map under the lock and call the proxy's own hook
 * after releasing it.
 */
#include "framework/bus/models.h"

#include "framework/core/world_local.h"

namespace MVC::Core {
namespace {
struct ModelsSlot {
  std::unique_ptr<Models> instance;
};
std::mutex& CreationLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

Models& Models::Instance() {
  auto& slot = framework::WorldLocal<ModelsSlot>();
  if (!slot.instance) {
    std::lock_guard<std::mutex> hold(CreationLock());
    if (!slot.instance) slot.instance = std::make_unique<Models>();
  }
  return *slot.instance;
}

void Models::RegisterProxy(const std::shared_ptr<Interfaces::IModelProxy>& proxy) {
  if (!proxy) return;
  {
    std::lock_guard<std::mutex> hold(m_SyncLock);
    // A proxy displaced here gets no OnRemove call, unlike one taken out by RemoveProxy.
    m_ProxyMap.insert_or_assign(proxy->ProxyId(), proxy);
  }
  // std::mutex is not recursive, so a hook that calls back into this registry would deadlock if
  // the lock were still held.
  proxy->OnRegister();
}

std::shared_ptr<Interfaces::IModelProxy> Models::RemoveProxy(uint32_t proxyId) {
  std::shared_ptr<Interfaces::IModelProxy> proxy;
  {
    std::lock_guard<std::mutex> hold(m_SyncLock);
    auto it = m_ProxyMap.find(proxyId);
    if (it == m_ProxyMap.end()) return nullptr;
    // This copy keeps the proxy alive past the erase, for the hook and for the caller.
    proxy = it->second;
    m_ProxyMap.erase(it);
  }
  proxy->OnRemove();
  return proxy;
}

std::shared_ptr<Interfaces::IModelProxy> Models::RetrieveProxy(uint32_t proxyId) const {
  std::lock_guard<std::mutex> hold(m_SyncLock);
  auto it = m_ProxyMap.find(proxyId);
  return it == m_ProxyMap.end() ? nullptr : it->second;
}

bool Models::HasProxy(uint32_t proxyId) const {
  std::lock_guard<std::mutex> hold(m_SyncLock);
  return m_ProxyMap.count(proxyId) > 0;
}

}  // namespace MVC::Core
