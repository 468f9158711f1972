#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/method_arg.h"

namespace engine {

class Object;
class Component;

// Which per-frame callbacks a component type overrides; the world only calls those. OnGUI is
// found by name among the type's methods.
enum CallbackFlags : uint32_t {
  kHasUpdate = 1,
  kHasLateUpdate = 2,
  kHasFixedUpdate = 4,
  kHasOnGUI = 8
};

// A method callable by name, with at most one argument of a MethodArg kind.
struct MethodBinding {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Object&, const MethodArg&)> call;
};

namespace detail {
template <class A>
constexpr ArgKind ArgKindFor() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, Vector2>) return ArgKind::Vector2;
  else return ArgKind::Object;
}
// Converts a call argument to the parameter type; a missing or mismatched argument gives the
// type's default (null for objects), as a call made by name cannot fail to bind.
template <class A>
std::decay_t<A> ArgAs(const MethodArg& arg) {
  using D = std::decay_t<A>;
  if constexpr (ArgKindFor<A>() == ArgKind::Object) {
    Object* o = std::holds_alternative<ObjectArg>(arg) ? std::get<ObjectArg>(arg).get() : nullptr;
    if constexpr (std::is_pointer_v<D>) {
      return dynamic_cast<D>(o);
    } else {
      return D(dynamic_cast<typename D::element_type*>(o));
    }
  } else {
    if (std::holds_alternative<D>(arg)) return std::get<D>(arg);
    return D{};
  }
}
}  // namespace detail

class MethodTable {
 public:
  template <class C>
  void Add(std::string name, void (C::*fn)()) {
    bindings_.push_back({name, ArgKind::None, [fn](Object& o, const MethodArg&) {
                           (static_cast<C&>(o).*fn)();
                         }});
  }
  template <class C, class A>
  void Add(std::string name, void (C::*fn)(A)) {
    bindings_.push_back({name, detail::ArgKindFor<A>(), [fn](Object& o, const MethodArg& a) {
                           (static_cast<C&>(o).*fn)(detail::ArgAs<A>(a));
                         }});
  }
  // A method with one argument may also be registered under a different signature shape.
  void AddBinding(MethodBinding binding) { bindings_.push_back(std::move(binding)); }
  const MethodBinding* Find(std::string_view name) const;
  const std::vector<MethodBinding>& bindings() const { return bindings_; }

 private:
  std::vector<MethodBinding> bindings_;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Object>()> create;  // empty for abstract types
  MethodTable methods;
  uint32_t callbacks = 0;

  bool IsA(const TypeInfo& other) const;
  bool IsAbstract() const { return !create; }
  // Searches this type, then its bases.
  const MethodBinding* FindMethod(std::string_view method) const;
};

// Name -> type, filled by static registration before main runs.
class TypeRegistry {
 public:
  static bool Register(const TypeInfo& type);
  static const TypeInfo* Find(std::string_view name);
  // Concrete (or all) types that are `base` or derive from it, in name order.
  static std::vector<const TypeInfo*> DerivedFrom(const TypeInfo& base, bool concreteOnly = true);
  static std::vector<const TypeInfo*> All();
};

namespace detail {
// `classHooks` is a generic lambda written inside the class by ENGINE_OBJECT, so that it sees
// private and protected members: overrides of Update and friends and RegisterMethods.
template <class T, class Base, class Hooks>
TypeInfo MakeTypeInfo(const char* name, Hooks classHooks) {
  TypeInfo info;
  info.name = name;
  if constexpr (!std::is_same_v<T, Base>) {
    info.base = &Base::StaticType();
    // An override made by a base (even a private one) is an override here too.
    info.callbacks = info.base->callbacks;
  }
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
  }
  classHooks(static_cast<T*>(nullptr), info);
  if (info.methods.Find("OnGUI")) info.callbacks |= kHasOnGUI;
  return info;
}
}  // namespace detail

}  // namespace engine

// Inside a class body: gives the type its runtime type info. Ends in `public:`.
#define ENGINE_OBJECT(Type, Base)                                                          \
 public:                                                                                   \
  using Super = Base;                                                                      \
  static const ::engine::TypeInfo& StaticType() {                                          \
    static const ::engine::TypeInfo info = ::engine::detail::MakeTypeInfo<Type, Base>(      \
        #Type, []<class Self>(Self*, ::engine::TypeInfo& t) {                              \
          if constexpr (requires(::engine::MethodTable& m) { Self::RegisterMethods(m); })   \
            Self::RegisterMethods(t.methods);                                              \
          using Plain = void (::engine::Component::*)();                                   \
          static_cast<void>(sizeof(Plain*));                                               \
          if constexpr (requires { &Self::Update; })                                       \
            if constexpr (!std::is_same_v<decltype(&Self::Update), Plain>)                 \
              t.callbacks |= ::engine::kHasUpdate;                                         \
          if constexpr (requires { &Self::LateUpdate; })                                   \
            if constexpr (!std::is_same_v<decltype(&Self::LateUpdate), Plain>)             \
              t.callbacks |= ::engine::kHasLateUpdate;                                     \
          if constexpr (requires { &Self::FixedUpdate; })                                  \
            if constexpr (!std::is_same_v<decltype(&Self::FixedUpdate), Plain>)            \
              t.callbacks |= ::engine::kHasFixedUpdate;                                    \
        });                                                                                \
    return info;                                                                           \
  }                                                                                        \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }              \
                                                                                           \
 public:

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// In one .cpp file at namespace scope: makes the type findable by name.
#define ENGINE_REGISTER(Type)                                                       \
  [[maybe_unused]] static const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) = \
      ::engine::TypeRegistry::Register(Type::StaticType())
