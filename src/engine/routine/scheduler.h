#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/time/time_state.h"

namespace engine {

// Runs routines: holds the waiting ones by what they wait for and resumes them in their
// phase of the frame. One per world.
class Scheduler {
 public:
  explicit Scheduler(TimeState& time) : time_(time) {}
  ~Scheduler();

  // Runs the first step inside the call. `host` may be null (a routine owned by no object).
  Coroutine Start(Routine routine, RoutineHost* host, std::shared_ptr<LifeToken> hostToken,
                  std::string name = {});
  // Starts a routine awaited by `parent`, on the parent's host.
  std::shared_ptr<RoutineState> StartNested(Routine routine, RoutineState& parent);

  void Enqueue(const std::shared_ptr<RoutineState>& state);

  void ResumeFrame();       // next-frame, timed, predicate and async waits
  void ResumeFixed();       // after each physics step
  void ResumeEndOfFrame();  // after LateUpdate

  TimeState& time() { return time_; }
  int64_t fixedStepCount() const { return fixedSteps_; }
  size_t WaitingCount() const { return frame_.size() + fixed_.size() + endOfFrame_.size(); }
  void StopAll();

 private:
  std::shared_ptr<RoutineState> Create(Routine routine, RoutineHost* host,
                                       std::shared_ptr<LifeToken> hostToken, std::string name);
  bool Ready(RoutineState& s);
  TimeState& time_;
  int64_t fixedSteps_ = 0;
  std::vector<std::shared_ptr<RoutineState>> frame_, fixed_, endOfFrame_;
  // Reused every frame so that a pass over many routines allocates nothing.
  std::vector<std::shared_ptr<RoutineState>> resuming_, scratch_;
};

}  // namespace engine
