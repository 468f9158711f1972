#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "framework/bus/mvc_interfaces.h"

namespace MVC::Core {

// The proxy registry (one per world): a proxy replaces any earlier one of its id.
class Models {
 public:
  static Models& Instance();
  void RegisterProxy(const std::shared_ptr<Interfaces::IModelProxy>& proxy);
  std::shared_ptr<Interfaces::IModelProxy> RemoveProxy(uint32_t proxyId);
  std::shared_ptr<Interfaces::IModelProxy> RetrieveProxy(uint32_t proxyId) const;
  bool HasProxy(uint32_t proxyId) const;

 private:
  std::map<uint32_t, std::shared_ptr<Interfaces::IModelProxy>> m_ProxyMap;
  mutable std::mutex m_SyncLock;
};

}  // namespace MVC::Core
