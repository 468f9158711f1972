#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Threads that share the rows of large triangles. Each part of a job writes its own rows, so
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
  // all have finished.
  void Run(int parts, const std::function<void(int)>& job);

 private:
  void Work();
  bool TakePart(int& part);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int parts_ = 0, nextPart_ = 0, unfinished_ = 0;
  unsigned long long generation_ = 0;
  bool stop_ = false;
};

}  // namespace engine
