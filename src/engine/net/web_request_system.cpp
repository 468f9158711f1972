/*
 * Moves transfers from the main thread to workers and their results back. Start launches one
 * asynchronous task per accepted request and queues its future with the request and operation.
 * BeginFrame polls the futures without blocking, stores finished results and completes their
 * operations. Refused requests travel the same path with a future that is already ready.
 */
#include "engine/net/web_request_system.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
// The future keeps the stored value alive after the promise is gone, and the next poll finds it
// ready.
std::future<TransferResult> Ready(TransferResult r) {
  std::promise<TransferResult> p;
  p.set_value(std::move(r));
  return p.get_future();
}

TransferResult Refused(std::string why) {
  TransferResult r;
  r.result = WebRequestResult::ConnectionError;
  r.error = std::move(why);
  return r;
}
}  // namespace

// Harmless after Shutdown, as the list is then empty.
WebRequestSystem::~WebRequestSystem() { AbortAll(); }

void WebRequestSystem::Start(std::shared_ptr<WebRequest> request,
                             std::shared_ptr<WebRequestOperation> operation) {
  // Copied on the main thread, so the worker never reads the request itself. The task also holds a
  // share of the control, which keeps it alive.
  TransferJob job = request->job();
  std::shared_ptr<TransferControl> control = request->control();
  std::string scheme = url::Scheme(job.url);
  std::future<TransferResult> result;
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    // Completes like any other request: in a later frame, never inside the call.
    result = Ready(Refused(scheme.empty() ? "Cannot resolve destination: not an address"
                                          : "Unsupported protocol '" + scheme + "'"));
  } else {
    try {
      result =
          std::async(std::launch::async, [job = std::move(job), control, file = scheme == "file"] {
            return file ? ReadFileUrl(job, *control) : PerformHttp(job, *control);
          });
    } catch (const std::exception& e) {
      result = Ready(Refused(std::string("cannot start a transfer thread: ") + e.what()));
    }
  }
  pending_.push_back({std::move(request), std::move(operation), std::move(result)});
}

void WebRequestSystem::BeginFrame() {
  // Completion callbacks may send new requests: take the finished ones out first.
  std::vector<Pending> finished;
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      finished.push_back(std::move(pending_[i]));
      // The next entry moves into slot i, so the index advances only when nothing is removed.
      // Finished requests keep their sending order.
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (Pending& p : finished) {
    TransferResult r = p.result.get();
    // A protocol error means the server did answer, so it is left to the caller and not logged.
    if (r.result != WebRequestResult::Success && r.result != WebRequestResult::ProtocolError)
      Log::Warning("Web request to " + url::ForLog(p.request->url()) + " failed: " + r.error);
    // Must come before Complete, so that callbacks see the result, and after the log line, which
    // reads the error moved away here.
    p.request->Finish(std::move(r));
    World::SafeCall(nullptr, "web request completion", [&] { p.operation->Complete(); });
  }
}

void WebRequestSystem::AbortAll() {
  // All flags are raised before any wait, so the workers wind down together and not one after
  // another.
  for (Pending& p : pending_) p.request->control()->abort.store(true);
  pending_.clear();  // waits for each worker, which stops at its next progress check
}

void WebRequestSystem::Shutdown() { AbortAll(); }

}  // namespace engine
