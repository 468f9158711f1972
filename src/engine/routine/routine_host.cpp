/*
 * Starts, counts and stops the routines owned by one host object. Scheduler::Start records each
 * state in routines_, and that list is what the stop and count methods work on.
 */
#include "engine/routine/routine_host.h"

#include "engine/core/log.h"
#include "engine/routine/scheduler.h"

namespace engine {

RoutineHost::~RoutineHost() {
  // States can outlive the host through shared ownership, so the back pointer is cleared before it
  // dangles.
  for (auto& r : routines_) r->host = nullptr;
}

Coroutine RoutineHost::StartCoroutine(Routine routine) {
  Scheduler* scheduler = HostScheduler();
  if (!routine || !scheduler) return {};
  if (!CanStartRoutines()) {
    Log::Error("Coroutine couldn't be started because the game object '" + HostName() +
               "' is inactive!");
    return {};
  }
  return scheduler->Start(std::move(routine), this, HostToken());
}

void RoutineHost::StopCoroutine(const Coroutine& handle) {
  if (!handle) return;
  auto& s = handle.state();
  if (s->host != this) return;
  s->Stop();
}

void RoutineHost::StopAllCoroutines() {
  // Moved out first, so a change to routines_ while stopping can't disturb either loop.
  auto list = std::move(routines_);
  routines_.clear();
  // Stop all first so that a released parent on this host does not run another step.
  for (auto& r : list) r->Stop(false);
  for (auto& r : list) r->ReleaseWaiters();
}

int RoutineHost::RunningRoutineCount() const {
  int n = 0;
  for (auto& r : routines_) n += !r->Finished();
  return n;
}

}  // namespace engine
