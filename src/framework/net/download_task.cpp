#include "framework/net/download_task.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/url.h"
#include "engine/routine/waits.h"
#include "framework/net/queued_log.h"
#include "framework/net/worker_threads.h"
#include "framework/tasks/game_tools.h"
#include "services/analytics/analytic_data_helper.h"

namespace framework::net {
namespace {
using Callbacks = std::shared_ptr<const DownloadCallbacks>;

// The end of a download goes through the queue of the progress pieces: each queue keeps its
// order but the main thread drains the queues one after another, so an end queued on another
// queue could run before pieces sent ahead of it.
void QueueAfterProgress(H_Action<> call) {
  GameTools::RegisterMainThreadCallBack_TwoInt(
      H_Action<int, int>([call = std::move(call)](int, int) { call(); }), 0, 0);
}

void QueueFailure(const std::string& url, const std::string& error, bool diskFull,
                  Callbacks callbacks) {
  if (diskFull)
    GameTools::RegisterMainThreadCallBack(
        H_Action<>([] { AnalyticDataHelper::LogError("Disk full In Download"); }));
  QueueErrorLog("Download failed: " + engine::url::ForLog(url) + ": " + error);
  // The last reference to the callbacks travels with this one, so they die on the main thread.
  QueueAfterProgress(H_Action<>([callbacks = std::move(callbacks), url] {
    if (callbacks->failure) callbacks->failure(url);
  }));
}

// Progress and the outcome go through different queues: the outcome is queued only once the
// main thread has taken every progress report, so no report comes after it. The bound only
// keeps a worker from waiting for a main thread that no longer drains.
void WaitUntilDelivered(const std::atomic<int>& undelivered, const std::atomic<bool>& stopping) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (undelivered.load(std::memory_order_acquire) > 0 && !stopping.load() &&
         std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void DownloadWork(const std::string& url, const std::string& targetPath,
                  const DownloadOptions& options, Callbacks callbacks,
                  const std::atomic<bool>& stopping) {
  auto undelivered = std::make_shared<std::atomic<int>>(0);
  ProgressReport report;
  if (callbacks->progress) {
    // One queued call per written block, which reports the block's pieces on the main thread.
    H_Action<int, int> relay([callbacks, undelivered](int total, int block) {
      struct Taken {
        std::atomic<int>& count;
        ~Taken() { count.fetch_sub(1, std::memory_order_release); }
      } taken{*undelivered};
      ForEachPiece(block, [&](int piece) { callbacks->progress(total, piece); });
    });
    report = [relay, undelivered](int total, int block) {
      undelivered->fetch_add(1, std::memory_order_relaxed);
      GameTools::RegisterMainThreadCallBack_TwoInt(relay, total, block);
    };
  }
  DownloadResult result = DownloadToFile(url, targetPath, options, report, &stopping);
  report = nullptr;
  WaitUntilDelivered(*undelivered, stopping);
  if (!result.ok) {
    QueueFailure(url, result.error, result.diskFull, std::move(callbacks));
    return;
  }
  PauseUnlessStopping(options.finishDelay, stopping);
  QueueAfterProgress(H_Action<>([callbacks = std::move(callbacks)] {
    if (callbacks->finish) callbacks->finish();
  }));
}

std::shared_ptr<std::atomic<bool>> StartWorker(std::string url, std::string targetPath,
                                               DownloadOptions options,
                                               DownloadCallbacks callbacks) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  auto shared = std::make_shared<const DownloadCallbacks>(std::move(callbacks));
  bool started =
      WorkerThreads::Shared().Start([url, targetPath, options = std::move(options), shared,
                                     done](const std::atomic<bool>& stopping) mutable {
        DownloadWork(url, targetPath, options, std::move(shared), stopping);
        done->store(true, std::memory_order_release);  // after everything the worker queued
      });
  if (!started) {
    QueueFailure(url, "no worker thread could be started", false, std::move(shared));
    done->store(true);
  }
  return done;
}
}  // namespace

engine::Routine RunDownloadTask(std::string url, std::string targetPath, DownloadOptions options,
                                DownloadCallbacks callbacks) {
  std::shared_ptr<std::atomic<bool>> done =
      StartWorker(std::move(url), std::move(targetPath), std::move(options), std::move(callbacks));
  while (!done->load(std::memory_order_acquire)) co_await engine::NextFrame{};
}

}  // namespace framework::net
