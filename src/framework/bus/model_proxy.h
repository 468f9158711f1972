#pragma once
#include <any>
#include <cstdint>

#include "framework/bus/mvc_interfaces.h"
#include "framework/bus/notifier.h"

namespace MVC::Entrance {

// A data holder on the bus; present for other code, the game registers none.
class ModelProxy : public Notifier, public Interfaces::IModelProxy {
 public:
  static constexpr uint32_t DEFAULT_ID = 0;
  ModelProxy() : m_ProxyId(DEFAULT_ID) {}
  explicit ModelProxy(uint32_t id) : m_ProxyId(id) {}
  ModelProxy(uint32_t id, std::any data) : m_ProxyId(id) {
    if (data.has_value()) m_Data = std::move(data);
  }

  uint32_t ProxyId() const override { return m_ProxyId; }
  void OnRegister() override {}
  void OnRemove() override {}
  const std::any& Data() const { return m_Data; }
  void set_Data(std::any data) { m_Data = std::move(data); }

 private:
  uint32_t m_ProxyId;
  std::any m_Data;
};

}  // namespace MVC::Entrance
