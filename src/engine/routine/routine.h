#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/async_operation.h"
#include "engine/routine/waits.h"

namespace engine {

class Scheduler;
class RoutineHost;
struct RoutineState;
class Routine;

// A started routine; awaiting it waits until the routine has finished or was stopped.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  bool IsDone() const;
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.state_ == b.state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Until, Child, Async };

// The scheduler's view of one routine. Owns the coroutine frame until the routine ends.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  std::coroutine_handle<> handle;
  std::exception_ptr* promiseError = nullptr;
  Scheduler* scheduler = nullptr;
  RoutineHost* host = nullptr;
  std::shared_ptr<LifeToken> hostToken;  // the host's object; the routine dies with it
  std::string name;

  bool done = false;
  bool stopped = false;
  bool running = false;

  WaitKind wait = WaitKind::None;
  int64_t readyAfterFrame = 0;
  double until = 0;
  std::function<bool()> predicate;
  bool predicateIsWhile = false;
  std::shared_ptr<AsyncOperation> async;
  std::shared_ptr<RoutineState> child;  // awaited routine
  bool ownsChild = false;               // a nested routine started by the await itself
  std::vector<std::weak_ptr<RoutineState>> waiters;
  std::exception_ptr pendingThrow;      // raised in this routine at its co_await on resume
  std::exception_ptr error;             // how this routine ended, if by an exception

  ~RoutineState();
  bool Finished() const { return done || stopped; }
  // Runs the routine until its next wait; handles its end.
  void Step();
  // Ends the routine without running another step; releases whoever awaits it (at once, or
  // later through ReleaseWaiters when stopping many together).
  void Stop(bool release = true);
  void ReleaseWaiters();

 private:
  void Finish();
  void DestroyFrame();
};

// The coroutine type of the engine: `Routine Fade() { co_await WaitForSeconds(1); }`.
// Created suspended; a host starts it, running its first step inside the start call.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineState* self = nullptr;
  std::function<void(RoutineState&)> arm;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) { arm(*self); }
  void await_resume();
};
struct ChildAwaiter {
  RoutineState* self = nullptr;
  Routine routine;                      // nested routine to start, or
  std::shared_ptr<RoutineState> handle; // an already started one
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<>);
  void await_resume();
};
}  // namespace detail

struct Routine::promise_type {
  RoutineState* state = nullptr;
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  detail::WaitAwaiter await_transform(NextFrame);
  detail::WaitAwaiter await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
  detail::WaitAwaiter await_transform(const WaitForSeconds& w);
  detail::WaitAwaiter await_transform(const WaitForSecondsRealtime& w);
  detail::WaitAwaiter await_transform(const WaitForEndOfFrame&);
  detail::WaitAwaiter await_transform(const WaitForFixedUpdate&);
  detail::WaitAwaiter await_transform(const WaitUntil& w);
  detail::WaitAwaiter await_transform(const WaitWhile& w);
  detail::WaitAwaiter await_transform(std::shared_ptr<AsyncOperation> op);
  template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op>
  detail::WaitAwaiter await_transform(const std::shared_ptr<Op>& op) {
    return await_transform(std::static_pointer_cast<AsyncOperation>(op));
  }
  detail::ChildAwaiter await_transform(Routine&& r) { return {state, std::move(r), nullptr}; }
  detail::ChildAwaiter await_transform(const Coroutine& c) { return {state, Routine(), c.state()}; }
};

}  // namespace engine
