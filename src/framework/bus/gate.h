#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/bus/mvc_interfaces.h"
#include "framework/bus/view_mediator.h"

namespace MVC::Core {
class View;
class Models;
}  // namespace MVC::Core

namespace MVC::Interfaces {

// What callers see of the facade. The command side of the pattern is not connected in the
// game and is left out.
class IGate : public INotifyer {
 public:
  virtual bool HasMediator(uint32_t mediatorId) = 0;
  virtual bool HasProxy(uint32_t proxyId) = 0;
  virtual void NotifyObservers(const std::shared_ptr<INotification>& notification) = 0;
  virtual void NotifyObservers(uint32_t id) = 0;
  virtual void NotifyObservers(uint32_t id, int value) = 0;
  virtual void NotifyObservers(uint32_t id, float value) = 0;
  virtual void NotifyObservers(uint32_t id, const std::string& value) = 0;
  virtual void RegisterMediator(const std::shared_ptr<Entrance::ViewMediator>& mediator) = 0;
  virtual void RegisterProxy(const std::shared_ptr<IModelProxy>& proxy) = 0;
  virtual void RemoveMediator(uint32_t mediatorId) = 0;
  virtual std::shared_ptr<IModelProxy> RemoveProxy(uint32_t proxyId) = 0;
  virtual std::shared_ptr<Entrance::ViewMediator> RetrieveMediator(uint32_t mediatorId) = 0;
  virtual std::shared_ptr<IModelProxy> RetrieveProxy(uint32_t proxyId) = 0;
};

}  // namespace MVC::Interfaces

namespace MVC::Entrance {

// The bus's one entry point (one per world): sends deliver at once, on the sender's thread,
// to every mediator registered for the id, in registration order.
class Gate : public Interfaces::IGate {
 public:
  static Interfaces::IGate& Instance();

  void SendNotification(uint32_t id) override { NotifyObservers(id); }
  void SendNotification(uint32_t id, Interfaces::NotificationParameter parameter) override;
  void SendNotification(uint32_t id, int value) override { NotifyObservers(id, value); }
  void SendNotification(uint32_t id, float value) override { NotifyObservers(id, value); }
  void SendNotification(uint32_t id, const std::string& value) override { NotifyObservers(id, value); }

  bool HasMediator(uint32_t mediatorId) override;
  bool HasProxy(uint32_t proxyId) override;
  void NotifyObservers(const std::shared_ptr<Interfaces::INotification>& notification) override;
  void NotifyObservers(uint32_t id) override;
  void NotifyObservers(uint32_t id, int value) override;
  void NotifyObservers(uint32_t id, float value) override;
  void NotifyObservers(uint32_t id, const std::string& value) override;
  void RegisterMediator(const std::shared_ptr<ViewMediator>& mediator) override;
  void RegisterProxy(const std::shared_ptr<Interfaces::IModelProxy>& proxy) override;
  void RemoveMediator(uint32_t mediatorId) override;
  std::shared_ptr<Interfaces::IModelProxy> RemoveProxy(uint32_t proxyId) override;
  std::shared_ptr<ViewMediator> RetrieveMediator(uint32_t mediatorId) override;
  std::shared_ptr<Interfaces::IModelProxy> RetrieveProxy(uint32_t proxyId) override;

  Gate() { InitializeGate(); }

 protected:
  virtual void InitializeGate();
  virtual void InitializeModel();
  virtual void InitializeController() {}
  virtual void InitializeView();

 private:
  Core::Models* m_Model = nullptr;
  Core::View* m_View = nullptr;
};

}  // namespace MVC::Entrance

// The game reaches the facade by its short name.
using Gate = MVC::Entrance::Gate;
