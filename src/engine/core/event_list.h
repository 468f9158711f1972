#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/method_arg.h"

namespace engine {

// One call of an event list saved in content: a target, a method name and how it gets its
// argument (none, a fixed value, or the value the event is raised with).
struct PersistentCall {
  enum class Mode { Void, Fixed, Dynamic };
  Ref<Object> target;
  std::string method;
  Mode mode = Mode::Void;
  MethodArg argument;
};

// Base of event lists: the calls bound in content, raised before the runtime listeners.
class EventListBase {
 public:
  virtual ~EventListBase() = default;
  std::vector<PersistentCall>& persistentCalls() { return calls_; }
  const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
  int GetPersistentEventCount() const { return static_cast<int>(calls_.size()); }
  void AddPersistentCall(PersistentCall call) { calls_.push_back(std::move(call)); }
  virtual void RemoveAllListeners() = 0;

 protected:
  void InvokePersistent(const MethodArg& dynamicArg);

 private:
  std::vector<PersistentCall> calls_;
};

template <class... A>
class EventList : public EventListBase {
 public:
  using Listener = Delegate<void(A...)>;
  void AddListener(Listener l) { listeners_ += std::move(l); }
  void RemoveListener(const Listener& l) { listeners_ -= l; }
  void RemoveAllListeners() override { listeners_.Clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(A... args) {
    if constexpr (sizeof...(A) == 1) {
      InvokePersistent(ToArg(args...));
    } else {
      InvokePersistent(MethodArg{});
    }
    listeners_.Invoke(args...);
  }

 private:
  template <class T>
  static MethodArg ToArg(const T& v) {
    if constexpr (std::is_constructible_v<MethodArg, T>) return MethodArg(v);
    else return MethodArg{};
  }
  Event<void(A...)> listeners_;
};

}  // namespace engine
