/*
 * Wraps coroutines in shared RoutineState objects, runs their first step at once and resumes them
 * later according to what they wait for. Enqueue files a waiting state in the frame, fixed or
 * end-of-frame list, and the matching Resume method empties that list and steps the states that
 * are due. Each pass works on a list swapped out of its member, so a routine that waits again
 * during the pass lands in the fresh list and is not stepped twice.
 */
#include "engine/routine/scheduler.h"

#include "engine/core/log.h"
#include "engine/routine/routine_host.h"

namespace engine {

Scheduler::~Scheduler() { StopAll(); }

std::shared_ptr<RoutineState> Scheduler::Create(Routine routine, RoutineHost* host,
                                                std::shared_ptr<LifeToken> hostToken,
                                                std::string name) {
  // Release hands over the coroutine handle; an empty routine gives null, which Start and
  // StartNested pass on as an empty result.
  auto h = routine.Release();
  if (!h) return nullptr;
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  s->promiseError = &h.promise().error;
  h.promise().state = s.get();
  s->scheduler = this;
  s->host = host;
  s->hostToken = std::move(hostToken);
  s->name = std::move(name);
  if (host) {
    auto& list = host->routines_;
    // Finished states are dropped only here, when the host gets a new routine, so readers of the
    // list must still check Finished().
    std::erase_if(list, [](const std::shared_ptr<RoutineState>& r) { return r->Finished(); });
    list.push_back(s);
  }
  return s;
}

Coroutine Scheduler::Start(Routine routine, RoutineHost* host, std::shared_ptr<LifeToken> hostToken,
                           std::string name) {
  auto s = Create(std::move(routine), host, std::move(hostToken), std::move(name));
  if (!s) return {};
  s->Step();
  return Coroutine(s);
}

std::shared_ptr<RoutineState> Scheduler::StartNested(Routine routine, RoutineState& parent) {
  auto s = Create(std::move(routine), parent.host, parent.hostToken, {});
  if (!s) return nullptr;
  // The link between parent and child is complete before the first step, because the child may
  // already finish inside Step().
  parent.wait = WaitKind::Child;
  parent.child = s;
  parent.ownsChild = true;
  s->waiters.push_back(parent.weak_from_this());
  s->Step();
  return s;
}

void Scheduler::Enqueue(const std::shared_ptr<RoutineState>& s) {
  switch (s->wait) {
    case WaitKind::EndOfFrame: endOfFrame_.push_back(s); break;
    case WaitKind::FixedUpdate: fixed_.push_back(s); break;
    case WaitKind::None:
    // These two sit in no list: a parent waiting on a child is reached through the child's waiters
    // instead.
    case WaitKind::Child: break;
    default: frame_.push_back(s); break;
  }
}

bool Scheduler::Ready(RoutineState& s) {
  // A wait with readyAfterFrame 10 is refused in frame 10 and can first pass in frame 11, even if
  // its time or predicate is already satisfied.
  if (time_.frameCount <= s.readyAfterFrame) return false;
  switch (s.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return time_.time >= s.until;
    case WaitKind::SecondsRealtime: return time_.RealtimeSinceStartup() >= s.until;
    case WaitKind::Async: return !s.async || s.async->isDone();
    case WaitKind::Until: {
      if (!s.predicate) return true;
      try {
        bool v = s.predicate();
        return s.predicateIsWhile ? !v : v;
      } catch (...) {
        // Raised in the routine at its await.
        s.pendingThrow = std::current_exception();
        return true;
      }
    }
    default: return false;
  }
}

void Scheduler::ResumeFrame() {
  // Routines that start waiting during this pass wait for a later frame.
  resuming_.swap(frame_);
  for (auto& s : resuming_) {
    if (s->Finished()) continue;
    if (s->hostToken && !s->hostToken->object) {
      s->Stop();
      continue;
    }
    if (Ready(*s)) {
      // The old wait is cleared before the step, since the step may set up the next one.
      s->wait = WaitKind::None;
      s->predicate = nullptr;
      s->async.reset();
      s->Step();
    } else {
      scratch_.push_back(std::move(s));
    }
  }
  // Keep the waiting ones first, then those that began waiting during the pass.
  if (!scratch_.empty()) {
    // With A and B still waiting and C newly added, frame_ ends up as A, B, C, so older waits keep
    // their place.
    scratch_.insert(scratch_.end(), std::make_move_iterator(frame_.begin()),
                    std::make_move_iterator(frame_.end()));
    frame_.swap(scratch_);
    scratch_.clear();
  }
  resuming_.clear();
}

void Scheduler::ResumeFixed() {
  ++fixedSteps_;
  std::vector<std::shared_ptr<RoutineState>> list;
  list.swap(fixed_);
  for (auto& s : list) {
    if (s->Finished()) continue;
    // For fixed waits readyAfterFrame is compared with the step counter, not the frame count: a
    // value of 5 is held back when the counter reaches 5 and runs at 6.
    if (s->readyAfterFrame >= fixedSteps_) {
      fixed_.push_back(std::move(s));
      continue;
    }
    s->wait = WaitKind::None;
    s->Step();
  }
}

void Scheduler::ResumeEndOfFrame() {
  std::vector<std::shared_ptr<RoutineState>> list;
  list.swap(endOfFrame_);
  for (auto& s : list) {
    if (s->Finished()) continue;
    s->wait = WaitKind::None;
    s->Step();
  }
}

void Scheduler::StopAll() {
  auto stopList = [](std::vector<std::shared_ptr<RoutineState>>& l) {
    auto list = std::move(l);
    l.clear();
    for (auto& s : list) s->Stop();
  };
  stopList(frame_);
  stopList(fixed_);
  stopList(endOfFrame_);
}

}  // namespace engine
