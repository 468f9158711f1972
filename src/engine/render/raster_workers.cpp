/*
 * Shares the numbered parts of one job between the calling thread and a fixed set of helpers.
 * RunJob publishes the job and wakes the helpers, then all of them draw parts through TakePart,
 * which must be called with mutex_ held. The mutex is released while a part runs.
 */
#include "engine/render/raster_workers.h"

#include <algorithm>

namespace engine {

RasterWorkers::RasterWorkers(int threads) {
  if (threads < 0) {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    // 4 cores give 3 helpers; an unknown count, reported as 0, gives none.
    threads = std::clamp(cores - 1, 0, 7);
  }
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool RasterWorkers::TakePart(int& part) {
  if (!job_ || nextPart_ >= parts_) return false;
  part = nextPart_++;
  return true;
}

void RasterWorkers::RunJob(int parts, Job job) {
  if (parts <= 0) return;
  if (threads_.empty() || parts == 1) {
    for (int p = 0; p < parts; ++p) job(p);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  job_ = &job;
  parts_ = parts;
  nextPart_ = 0;
  unfinished_ = parts;
  ++generation_;
  wake_.notify_all();
  int part;
  while (TakePart(part)) {
    lock.unlock();
    job(part);
    lock.lock();
    --unfinished_;
  }
  // job_ points at this call's parameter, so it must not return while a helper still runs a part.
  done_.wait(lock, [this] { return unfinished_ == 0; });
  job_ = nullptr;
}

void RasterWorkers::Work() {
  unsigned long long seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The generation stops a helper from waking again for a job it has already seen.
    wake_.wait(lock, [&] { return stop_ || (job_ && generation_ != seen); });
    if (stop_) return;
    seen = generation_;
    int part;
    while (TakePart(part)) {
      const Job* job = job_;
      lock.unlock();
      (*job)(part);
      lock.lock();
      if (--unfinished_ == 0) done_.notify_all();
    }
  }
}

}  // namespace engine
