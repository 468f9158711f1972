/*
 * Runs coroutines one step at a time and hands their results to the routines awaiting them. Each
 * co_await passes through an await_transform, whose awaiter writes the kind of wait into the
 * RoutineState as the coroutine suspends. Step then queues the state with the scheduler, except
 * for a wait on another routine, which that routine ends itself by stepping its waiters from
 * Finish or ReleaseWaiters. The state owns the coroutine frame and destroys it on finish or stop,
 * but not while its body is executing.
 */
#include "engine/routine/routine.h"

#include "engine/core/log.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/scheduler.h"

namespace engine {
namespace {

// The exception must not be null, as rethrowing a null pointer is undefined; Finish checks before
// calling.
std::string ExceptionText(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

// An empty Coroutine counts as done, not as running.
bool Coroutine::IsRunning() const { return state_ && !state_->Finished(); }
bool Coroutine::IsDone() const { return !state_ || state_->Finished(); }

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
  if (handle) {
    auto h = handle;
    // Cleared before destroy(), so destructors of the frame's locals that reach back here find no
    // handle to destroy twice.
    handle = {};
    promiseError = nullptr;
    h.destroy();
  }
}

void RoutineState::Step() {
  if (Finished() || !handle || running) return;
  // The body may drop the last outside reference to this state, which is still used after resume()
  // returns.
  auto keepAlive = shared_from_this();
  if (hostToken && !hostToken->object) {
    Stop();
    return;
  }
  running = true;
  handle.resume();
  running = false;
  if (stopped) {
    // Stopped itself (or its host) during the step.
    DestroyFrame();
    return;
  }
  if (handle.done()) {
    // Copied out now because Finish destroys the frame and drops promiseError.
    if (promiseError && *promiseError) error = *promiseError;
    Finish();
  } else if (wait != WaitKind::None && wait != WaitKind::Child) {
    scheduler->Enqueue(keepAlive);
  }
}

void RoutineState::Finish() {
  done = true;
  DestroyFrame();
  bool delivered = false;
  // Moved out first, since stepping a waiter runs its code, which may reach this state again.
  auto ws = std::move(waiters);
  waiters.clear();
  for (auto& w : ws) {
    auto p = w.lock();
    // An entry may be stale: the waiter may be gone, stopped or waiting on something else by now.
    if (!p || p->Finished() || p->wait != WaitKind::Child || p->child.get() != this) continue;
    p->wait = WaitKind::None;
    p->child.reset();
    if (error) {
      p->pendingThrow = error;
      delivered = true;
    }
    // Does nothing if the waiter is itself mid-step, as when a nested routine ends in its first
    // step; ChildAwaiter then sees the cleared wait and carries on.
    p->Step();
  }
  // One waiter taking the exception is enough to keep it out of the log.
  if (error && !delivered) {
    Log::Error("Routine" + (name.empty() ? std::string() : " '" + name + "'") +
               " ended with an exception: " + ExceptionText(error));
  }
}

// Unlike Finish, passes on no exception: waiters continue as if the routine had ended normally.
void RoutineState::ReleaseWaiters() {
  auto ws = std::move(waiters);
  waiters.clear();
  for (auto& w : ws) {
    auto p = w.lock();
    if (!p || p->Finished() || p->wait != WaitKind::Child || p->child.get() != this) continue;
    p->wait = WaitKind::None;
    p->child.reset();
    p->Step();
  }
}

void RoutineState::Stop(bool release) {
  if (Finished()) return;
  auto keepAlive = shared_from_this();
  // Set before the child is stopped, so the child's ReleaseWaiters skips this routine instead of
  // resuming it.
  stopped = true;
  // A nested routine ends with its parent; one that was started separately and merely awaited
  // keeps running.
  if (child && ownsChild) child->Stop();
  child.reset();
  predicate = nullptr;
  async.reset();
  // A frame cannot be destroyed while it executes, so Step does it once resume() returns.
  if (!running) DestroyFrame();
  if (release) ReleaseWaiters();
}

namespace detail {

void WaitAwaiter::await_resume() {
  // The exchange empties pendingThrow before throwing, so a routine that catches the exception
  // does not meet it again at its next co_await.
  if (self && self->pendingThrow) std::rethrow_exception(std::exchange(self->pendingThrow, {}));
}

bool ChildAwaiter::await_suspend(std::coroutine_handle<>) {
  if (routine) {
    // The nested routine registers this one as its waiter before its first step, so an
    // exception or an end inside that step is handed straight back here.
    auto c = self->scheduler->StartNested(std::move(routine), *self);
    // If the nested routine already ended, Finish has reset the wait to None; returning false then
    // resumes the parent without suspending.
    return c && self->wait == WaitKind::Child;
  }
  auto c = handle;
  // Nothing to wait for, so execution continues at once; an exception the routine ended with
  // earlier is not raised here.
  if (!c || c->Finished()) return false;
  self->wait = WaitKind::Child;
  self->child = c;
  self->ownsChild = false;
  c->waiters.push_back(self->weak_from_this());
  return true;
}

void ChildAwaiter::await_resume() {
  self->ownsChild = false;
  if (self->pendingThrow) std::rethrow_exception(std::exchange(self->pendingThrow, {}));
}

}  // namespace detail

using detail::WaitAwaiter;

// The function runs in await_suspend, not here, so the state is armed just before Step inspects
// its wait.
static WaitAwaiter Arm(RoutineState* s, std::function<void(RoutineState&)> f) {
  return WaitAwaiter{s, std::move(f)};
}

WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return Arm(state, [](RoutineState& s) {
    s.wait = WaitKind::NextFrame;
    s.readyAfterFrame = s.scheduler->time().frameCount;
  });
}

WaitAwaiter Routine::promise_type::await_transform(const WaitForSeconds& w) {
  float seconds = w.seconds;
  return Arm(state, [seconds](RoutineState& s) {
    s.wait = WaitKind::Seconds;
    s.readyAfterFrame = s.scheduler->time().frameCount;
    // At time 10 with 1.5 seconds, this stores 11.5 on the scheduler's time; the realtime variant
    // adds to RealtimeSinceStartup instead.
    s.until = s.scheduler->time().time + seconds;
  });
}

WaitAwaiter Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
  float seconds = w.seconds;
  return Arm(state, [seconds](RoutineState& s) {
    s.wait = WaitKind::SecondsRealtime;
    s.readyAfterFrame = s.scheduler->time().frameCount;
    s.until = s.scheduler->time().RealtimeSinceStartup() + seconds;
  });
}

WaitAwaiter Routine::promise_type::await_transform(const WaitForEndOfFrame&) {
  return Arm(state, [](RoutineState& s) { s.wait = WaitKind::EndOfFrame; });
}

WaitAwaiter Routine::promise_type::await_transform(const WaitForFixedUpdate&) {
  return Arm(state, [](RoutineState& s) {
    s.wait = WaitKind::FixedUpdate;
    // Here the field holds a count of fixed steps, not frames, so the two must not be compared.
    s.readyAfterFrame = s.scheduler->fixedStepCount();
  });
}

WaitAwaiter Routine::promise_type::await_transform(const WaitUntil& w) {
  auto p = w.predicate;
  return Arm(state, [p](RoutineState& s) {
    s.wait = WaitKind::Until;
    s.predicate = p;
    // Both predicate waits share WaitKind::Until, and the state is reused between waits, so the
    // flag must be set each time or a value from an earlier WaitWhile would remain.
    s.predicateIsWhile = false;
    s.readyAfterFrame = s.scheduler->time().frameCount;
  });
}

WaitAwaiter Routine::promise_type::await_transform(const WaitWhile& w) {
  auto p = w.predicate;
  return Arm(state, [p](RoutineState& s) {
    s.wait = WaitKind::Until;
    s.predicate = p;
    s.predicateIsWhile = true;
    s.readyAfterFrame = s.scheduler->time().frameCount;
  });
}

WaitAwaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
  return Arm(state, [op](RoutineState& s) {
    s.wait = WaitKind::Async;
    // The shared pointer keeps the operation alive while the routine waits on it.
    s.async = op;
    s.readyAfterFrame = s.scheduler->time().frameCount;
  });
}

}  // namespace engine
