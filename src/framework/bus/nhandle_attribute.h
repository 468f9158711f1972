#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "framework/bus/mvc_interfaces.h"

// Marks a handler method with the notification it handles: built when the handler binding
// reads it, which is when a name that no send used yet gets its id.
struct NHandleAttribute {
  uint32_t Notification = 0;
  explicit NHandleAttribute(std::string_view notificationName);
};

// What a handler receives: nothing, the send's int, float or string, or the notification.
enum class NHandleKind { Void, Int, Float, String, Notification };
using NHandleArgument =
    std::variant<std::monostate, int, float, std::string, std::shared_ptr<MVC::Interfaces::INotification>>;

struct NHandleBinding {
  std::string notification;  // the name the method is bound to
  NHandleKind kind = NHandleKind::Void;
  std::function<void(engine::Object& self, const NHandleArgument& argument)> call;

  NHandleAttribute Attribute() const { return NHandleAttribute(notification); }
};

// The handler methods one class binds to notification names, in declaration order:
//   static void RegisterNotificationHandlers(NHandleTable& t) { t.Add("GameStart", &MyView::OnStart); }
class NHandleTable {
 public:
  template <class C>
  void Add(std::string name, void (C::*fn)()) {
    bindings_.push_back({std::move(name), NHandleKind::Void,
                         [fn](engine::Object& o, const NHandleArgument&) { (static_cast<C&>(o).*fn)(); }});
  }
  template <class C>
  void Add(std::string name, void (C::*fn)(int)) {
    bindings_.push_back({std::move(name), NHandleKind::Int, [fn](engine::Object& o, const NHandleArgument& a) {
                           (static_cast<C&>(o).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
                         }});
  }
  template <class C>
  void Add(std::string name, void (C::*fn)(float)) {
    bindings_.push_back({std::move(name), NHandleKind::Float, [fn](engine::Object& o, const NHandleArgument& a) {
                           (static_cast<C&>(o).*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
                         }});
  }
  template <class C>
  void Add(std::string name, void (C::*fn)(const std::string&)) {
    bindings_.push_back({std::move(name), NHandleKind::String, [fn](engine::Object& o, const NHandleArgument& a) {
                           static const std::string empty;
                           (static_cast<C&>(o).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a)
                                                                                          : empty);
                         }});
  }
  template <class C>
  void Add(std::string name, void (C::*fn)(const std::shared_ptr<MVC::Interfaces::INotification>&)) {
    using Ptr = std::shared_ptr<MVC::Interfaces::INotification>;
    bindings_.push_back({std::move(name), NHandleKind::Notification,
                         [fn](engine::Object& o, const NHandleArgument& a) {
                           static const Ptr none;
                           (static_cast<C&>(o).*fn)(std::holds_alternative<Ptr>(a) ? std::get<Ptr>(a) : none);
                         }});
  }
  const std::vector<NHandleBinding>& bindings() const { return bindings_; }

 private:
  std::vector<NHandleBinding> bindings_;
};

// Handler tables of every class that declares some, filled before main runs.
class NHandleRegistry {
 public:
  static bool Register(const engine::TypeInfo& type, NHandleTable table);
  // The type's own table, or null.
  static const NHandleTable* Find(const engine::TypeInfo& type);
  // The bindings of the type and of its bases, base classes first.
  static std::vector<const NHandleBinding*> Collect(const engine::TypeInfo& type);
};

// In the class's .cpp, at namespace scope: NHANDLE_REGISTER(MyView);
#define NHANDLE_REGISTER(Type)                                                                 \
  [[maybe_unused]] static const bool ENGINE_CONCAT(nhandle_registered_, __COUNTER__) = [] {   \
    NHandleTable table;                                                                        \
    Type::RegisterNotificationHandlers(table);                                                 \
    return NHandleRegistry::Register(Type::StaticType(), std::move(table));                    \
  }()
