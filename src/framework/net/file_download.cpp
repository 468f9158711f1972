/*
 * Downloads an address into a file. SendHttp feeds the head and body to a FileSink, which passes
 * the bytes to a DownloadWriter and reports progress. Commit is called only when the transfer
 * succeeded and its length matches; on other paths the writer is destroyed uncommitted.
 */
#include "framework/net/file_download.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "framework/net/disk_result_code.h"

namespace framework::net {
namespace {
// Large reads, so a fast transfer reaches the file in few writes.
constexpr long kReceiveBufferBytes = 512 * 1024;

// Keeps references to its constructor arguments, so they must outlive it.
class FileSink : public HttpBodySink {
 public:
  FileSink(const std::string& target, const DownloadOptions& options,
           const ProgressReport& progress)
      : target_(target), options_(options), progress_(progress) {}

  void OnHead(long status, std::optional<uint64_t> contentLength) override {
    if (status < 200 || status >= 300) return;
    constexpr uint64_t kMaxTotal = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    // Progress takes an int, so 0 stands for an unknown total: no length given, or one above
    // 2147483647.
    total_ = contentLength && *contentLength <= kMaxTotal ? static_cast<int>(*contentLength) : 0;
    Open();
  }

  // What arrived is written in one call and then reported.
  void OnData(const char* data, size_t size) override {
    Open();
    // Written before it is reported, so a block whose write throws never counts as progress.
    writer_->Write(data, size);
    if (progress_) progress_(total_, static_cast<int>(size));
  }

  void Open() {
    // Does nothing once a writer exists, so the head, the data and the commit can all call it in
    // any order.
    if (!writer_) writer_ = options_.openWriter(target_);
  }
  DownloadWriter& writer() {
    Open();
    return *writer_;
  }

 private:
  const std::string& target_;
  const DownloadOptions& options_;
  const ProgressReport& progress_;
  int total_ = 0;
  std::unique_ptr<DownloadWriter> writer_;  // its side file goes unless committed
};

DownloadResult Failed(std::string error, const std::exception_ptr& cause) {
  DownloadResult result;
  result.error = std::move(error);
  // Without a cause, as for a short body, this is false.
  result.diskFull = IsDiskFullError(cause);
  return result;
}
}  // namespace

DownloadResult DownloadToFile(const std::string& url, const std::string& targetPath,
                              const DownloadOptions& options, const ProgressReport& progress,
                              const std::atomic<bool>* cancel) {
  FileSink sink(targetPath, options, progress);
  HttpRequest request;
  request.url = url;
  request.limits = options.limits;
  request.receiveBufferBytes = kReceiveBufferBytes;
  HttpOutcome outcome = SendHttp(request, sink, cancel);
  if (!outcome.ok) return Failed(outcome.error, outcome.sinkError);
  // When the server gave no length there is nothing to compare, and the outcome of SendHttp alone
  // decides.
  if (outcome.contentLength && *outcome.contentLength != outcome.received) {
    return Failed("the body ended after " + std::to_string(outcome.received) + " of " +
                      std::to_string(*outcome.contentLength) + " bytes",
                  nullptr);
  }
  try {
    // writer() opens the file if nothing has yet, so an empty body still produces a target. Commit
    // can itself fail on a full disk, and passing the current exception on lets Failed detect
    // that.
    sink.writer().Commit();
  } catch (const std::exception& e) {
    return Failed(e.what(), std::current_exception());
  }
  DownloadResult done;
  done.ok = true;
  return done;
}

}  // namespace framework::net
