#pragma once
#include <memory>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

class Scheduler;

// Something routines run on. Routines die with their host's object.
class RoutineHost {
 public:
  virtual ~RoutineHost();
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& handle);
  void StopAllCoroutines();
  int RunningRoutineCount() const;

 protected:
  // Refuses (with a logged error) when the host cannot run routines now.
  virtual bool CanStartRoutines() const { return true; }
  virtual std::shared_ptr<LifeToken> HostToken() const = 0;
  virtual Scheduler* HostScheduler() const = 0;
  virtual std::string HostName() const { return {}; }

 private:
  friend class Scheduler;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
