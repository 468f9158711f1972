#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

namespace detail {
uint64_t NextDelegateId();
template <class T>
std::shared_ptr<LifeToken> TokenOf(const T* obj) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return obj ? static_cast<const Object*>(obj)->token() : nullptr;
  } else {
    return nullptr;
  }
}
}  // namespace detail

template <class Sig>
class Delegate;

// A callable with identity: built from (object, member function) or a free function it compares
// equal to another built the same way; built from a lambda it is identified by its creation,
// and copies keep that identity. A target that is an engine object is tracked: once it is
// destroyed the delegate is dead and calling it does nothing.
template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  Delegate(R (*fn)(A...)) : fn_(fn) {
    if (fn) {
      id_.kind = Kind::Free;
      static_assert(sizeof(fn) <= sizeof(id_.method));
      std::memcpy(id_.method.data(), &fn, sizeof(fn));
    }
  }

  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  Delegate(T* obj, M method) {
    fn_ = [obj, method](A... a) -> R { return (obj->*method)(std::forward<A>(a)...); };
    id_.kind = Kind::Member;
    id_.target = obj;
    static_assert(sizeof(method) <= sizeof(id_.method));
    std::memcpy(id_.method.data(), &method, sizeof(method));
    token_ = detail::TokenOf(obj);
    tracked_ = token_ != nullptr;
  }

  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, F&, A...>)
  Delegate(F&& f) : fn_(std::forward<F>(f)) {
    id_.kind = Kind::Lambda;
    id_.lambdaId = detail::NextDelegateId();
  }

  // A lambda that belongs to `owner`: skipped once the owner is destroyed.
  template <class F>
    requires std::is_invocable_r_v<R, F&, A...>
  Delegate(const Object* owner, F&& f) : Delegate(std::forward<F>(f)) {
    token_ = owner ? owner->token() : nullptr;
    tracked_ = owner != nullptr;
  }

  R operator()(A... a) const {
    if (!fn_ || !IsAlive()) {
      if constexpr (std::is_void_v<R>) return;
      else return R{};
    }
    return fn_(std::forward<A>(a)...);
  }
  R Invoke(A... a) const { return (*this)(std::forward<A>(a)...); }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool IsAlive() const { return !tracked_ || (token_ && token_->object); }
  const void* Target() const { return id_.target; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.id_.kind == b.id_.kind && a.id_.target == b.id_.target &&
           a.id_.method == b.id_.method && a.id_.lambdaId == b.id_.lambdaId;
  }
  friend bool operator==(const Delegate& a, std::nullptr_t) { return !a.fn_; }

 private:
  enum class Kind : uint8_t { Empty, Free, Member, Lambda };
  struct Identity {
    Kind kind = Kind::Empty;
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    uint64_t lambdaId = 0;
  };
  std::function<R(A...)> fn_;
  Identity id_;
  std::shared_ptr<LifeToken> token_;
  bool tracked_ = false;
};

}  // namespace engine
