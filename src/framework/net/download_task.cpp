#include "framework/net/download_task.h"

#include <atomic>
#include <memory>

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

void DownloadWork(const std::string& url, const std::string& targetPath,
                  const DownloadOptions& options, Callbacks callbacks,
                  const std::atomic<bool>& stopping) {
  ProgressReport report;
  if (callbacks->progress) {
    // One queued call per written block, which reports the block's pieces on the main thread.
    H_Action<int, int> relay([callbacks](int total, int block) {
      ForEachPiece(block, [&](int piece) { callbacks->progress(total, piece); });
    });
    report = [relay](int total, int block) {
      GameTools::RegisterMainThreadCallBack_TwoInt(relay, total, block);
    };
  }
  DownloadResult result = DownloadToFile(url, targetPath, options, report, &stopping);
  report = nullptr;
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
