#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The bus's interfaces (mediator and observer style). Of the pattern's interface set, those
// that something holds or calls through are kept.
namespace MVC::Interfaces {

// The argument array of a notification; null when none was given.
using NotificationParameter = std::shared_ptr<std::vector<std::any>>;

class INotification {
 public:
  virtual ~INotification() = default;
  virtual uint32_t NotifyId() const = 0;
  virtual const NotificationParameter& Parameter() const = 0;
  virtual std::string ToString() const = 0;
};

class INotifyer {
 public:
  virtual ~INotifyer() = default;
  virtual void SendNotification(uint32_t id) = 0;
  virtual void SendNotification(uint32_t id, NotificationParameter parameter) = 0;
  virtual void SendNotification(uint32_t id, int value) = 0;
  virtual void SendNotification(uint32_t id, float value) = 0;
  virtual void SendNotification(uint32_t id, const std::string& value) = 0;
};

class IViewMediator {
 public:
  virtual ~IViewMediator() = default;
  virtual void HandleNotification(const std::shared_ptr<INotification>& notification) = 0;
  virtual void HandleNotification(uint32_t id) = 0;
  virtual void HandleNotification(uint32_t id, int value) = 0;
  virtual void HandleNotification(uint32_t id, float value) = 0;
  virtual void HandleNotification(uint32_t id, const std::string& value) = 0;
  virtual std::vector<uint32_t> ListReferNotification() = 0;
  virtual void OnRegister() = 0;
  virtual void OnRemove() = 0;
  virtual uint32_t MediatorId() const = 0;
};

class IModelProxy {
 public:
  virtual ~IModelProxy() = default;
  virtual uint32_t ProxyId() const = 0;
  virtual void OnRegister() = 0;
  virtual void OnRemove() = 0;
};

}  // namespace MVC::Interfaces
