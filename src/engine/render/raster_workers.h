#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/render/raster_batch.h"

namespace engine {

// Threads that share the rows of the target: each part of a job fills its own band of rows, so
// the picture is the same as drawn on one thread. Owned by whoever draws often (the window);
// one-off draws go without.
class RasterWorkers {
 public:
  // `threads` helpers besides the caller; by default one fewer than the machine's cores, at
  // most 7.
  explicit RasterWorkers(int threads = -1);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  // The caller and the helpers together.
  int parallelism() const { return static_cast<int>(threads_.size()) + 1; }
  // Calls job(part) for every part in [0, parts), on the helpers and the caller; returns once
  // all have finished. The job is only borrowed: nothing is allocated.
  template <class F>
  void Run(int parts, F&& job) {
    RunJob(parts, Job{&job, [](void* f, int part) {
                        (*static_cast<std::remove_reference_t<F>*>(f))(part);
                      }});
  }

  // The rasterizer's held-back draws.
  RasterBatch batch;

 private:
  struct Job {
    void* target = nullptr;
    void (*call)(void*, int) = nullptr;
    void operator()(int part) const { call(target, part); }
  };
  void RunJob(int parts, Job job);
  void Work();
  bool TakePart(int& part);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const Job* job_ = nullptr;
  int parts_ = 0, nextPart_ = 0, unfinished_ = 0;
  unsigned long long generation_ = 0;
  bool stop_ = false;
};

}  // namespace engine
