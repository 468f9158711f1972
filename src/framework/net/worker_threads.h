#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace framework::net {

// The dedicated threads of the network helpers, one per started job. The process owns them:
// at exit the stop flag every job is given is raised and all threads are joined. A job never
// touches engine objects; it reaches the game only through the main-thread queues, for the
// world that started it: when that world ends, its jobs are told to stop and what they still
// queue is dropped.
class WorkerThreads {
 public:
  using Job = std::function<void(const std::atomic<bool>& stopping)>;

  static WorkerThreads& Shared();

  // Runs the job on a new thread; false when no thread could be made (the job is not run).
  // A job that throws is caught and its text logged on the main thread.
  bool Start(Job job);
  // Raises the stop flag of the jobs started for that world.
  void StopJobsOf(uint64_t origin);
  // Waits until no job runs, at most `limit`; true when none does.
  bool WaitIdle(std::chrono::milliseconds limit);
  int running() const;

  ~WorkerThreads();

 private:
  WorkerThreads();
  void ReapFinished();  // under mutex_

  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
    std::shared_ptr<std::atomic<bool>> stop;
    uint64_t origin = 0;
  };
  mutable std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<Worker> workers_;
  int running_ = 0;
  std::atomic<bool> stopping_{false};
};

// Waits `duration` unless `stopping` is raised first.
void PauseUnlessStopping(std::chrono::milliseconds duration, const std::atomic<bool>& stopping);

}  // namespace framework::net
