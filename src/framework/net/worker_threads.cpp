/*
 * Gives each network job its own thread and stop flag, and counts the jobs that run. Start first
 * joins the threads that have finished, then records the new one, so no separate cleaner is
 * needed. Stopping is cooperative: the end of a world or of the process raises flags, and a job
 * has to look at its own. One mutex guards the worker list and the count.
 */
#include "framework/net/worker_threads.h"

#include <exception>
#include <string>

#include "engine/scene/world.h"
#include "framework/net/queued_log.h"
#include "framework/tasks/main_thread_queues.h"

namespace framework::net {
namespace {
// Stops the jobs a world started when the world ends.
class StopJobsAtWorldEnd final : public engine::WorldSystem {
 public:
  uint64_t origin = MainThreadQueues::kAnyWorld;
  void Shutdown() override { WorkerThreads::Shared().StopJobsOf(origin); }
};
}  // namespace

WorkerThreads& WorkerThreads::Shared() {
  static WorkerThreads threads;
  return threads;
}

WorkerThreads::WorkerThreads() {
  // Made first, so the queues the jobs write to outlive the threads at exit.
  MainThreadQueues::Shared();
}

WorkerThreads::~WorkerThreads() {
  stopping_.store(true);
  std::vector<Worker> all;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The list is taken out under the lock but joined outside it, because a thread needs mutex_ to
    // lower running_ before it can end.
    all.swap(workers_);
  }
  for (Worker& w : all) w.stop->store(true);
  for (Worker& w : all)
    if (w.thread.joinable()) w.thread.join();
}

void WorkerThreads::ReapFinished() {
  for (size_t i = 0; i < workers_.size();) {
    // finished is set after the thread's last use of mutex_, so joining here with the lock held
    // cannot deadlock.
    if (workers_[i].finished->load()) {
      workers_[i].thread.join();  // it has left the job: the join is immediate
      // The last entry fills the gap, so i stays put to examine it next.
      workers_[i] = std::move(workers_.back());
      workers_.pop_back();
    } else {
      ++i;
    }
  }
}

bool WorkerThreads::Start(Job job) {
  const MainThreadQueues::Origin origin = MainThreadQueues::CurrentOrigin();
  engine::World* world = engine::World::CurrentOrNull();
  if (world && origin != MainThreadQueues::kAnyWorld)
    world->System<StopJobsAtWorldEnd>().origin = origin;
  std::lock_guard<std::mutex> lock(mutex_);
  ReapFinished();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  // A job started while the process is stopping gets a flag that is already raised.
  auto stop = std::make_shared<std::atomic<bool>>(stopping_.load());
  try {
    // mutex_ is held until Start returns, so even a job that ends at once lowers running_ only
    // after it was raised below.
    std::thread thread([this, finished, stop, origin, job = std::move(job)]() mutable {
      MainThreadQueues::SetThreadOrigin(origin);
      try {
        job(*stop);
      } catch (const std::exception& e) {
        QueueErrorLog(std::string("network worker failed: ") + e.what());
      } catch (...) {
        QueueErrorLog("network worker failed");
      }
      job = nullptr;  // what the job holds goes before the thread counts as finished
      {
        std::lock_guard<std::mutex> inner(mutex_);
        --running_;
      }
      idle_.notify_all();
      finished->store(true);
    });
    ++running_;
    workers_.push_back({std::move(thread), std::move(finished), std::move(stop), origin});
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void WorkerThreads::StopJobsOf(uint64_t origin) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Worker& w : workers_)
    if (w.origin == origin) w.stop->store(true);
}

bool WorkerThreads::WaitIdle(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  return idle_.wait_for(lock, limit, [this] { return running_ == 0; });
}

int WorkerThreads::running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}

void PauseUnlessStopping(std::chrono::milliseconds duration, const std::atomic<bool>& stopping) {
  auto end = std::chrono::steady_clock::now() + duration;
  while (!stopping.load()) {
    auto left = end - std::chrono::steady_clock::now();
    if (left <= std::chrono::milliseconds(0)) return;
    // Sleeping in slices of at most 20 ms bounds how long a raised flag goes unnoticed.
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(20)));
  }
}

}  // namespace framework::net
