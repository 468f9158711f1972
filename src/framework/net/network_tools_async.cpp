/*
 * Runs blocking fetches on worker threads and brings the outcome back to the main thread. Get and
 * CheckUrlTime start workers that write into a shared object, poll it once a frame and call the
 * callback from the routine itself. GetAsync and HttpPostAsync let the worker queue the callback
 * with its text; GetAsync also polls a flag, so it ends once the answer is queued. A thread that
 * cannot be started is treated as a failed fetch, so no routine waits for a worker that does not
 * exist. World statics such as timeOut are read before a worker starts and passed in by value.
 */
#include <atomic>
#include <memory>
#include <optional>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/net/url.h"
#include "framework/core/param_struct.h"
#include "framework/net/clock_text.h"
#include "framework/net/http_client.h"
#include "framework/net/http_error.h"
#include "framework/net/multipart_body.h"
#include "framework/net/network_tools.h"
#include "framework/net/network_tools_state.h"
#include "framework/net/query_text.h"
#include "framework/net/queued_log.h"
#include "framework/net/server_probe.h"
#include "framework/net/shared_callback.h"
#include "framework/net/worker_threads.h"
#include "framework/tasks/game_tools.h"

// The forms of NetworkTools that work on worker threads. Workers hold only copies and shared
// state; the caller's callbacks run on the main thread, queued or from the routines.
namespace {
using framework::net::FetchText;
using framework::net::HttpError;
using framework::net::HttpRequest;
using framework::net::ProbeState;
using framework::net::QueueErrorLog;
using framework::net::WorkerThreads;
using Flag = std::shared_ptr<std::atomic<bool>>;

const char* kNoWorker = "no worker thread could be started";

std::string Where(const char* operation, const std::string& url) {
  return std::string("NetworkTools.") + operation + " " + engine::url::ForLog(url) + ": ";
}

// ---- Get routine ----

struct PendingGet {
  // The one field both threads may touch at the same time. The others are plain: the worker writes
  // them before it stores false here, and the routine reads them only after it has seen false.
  std::atomic<bool> waiting{true};
  bool timedOut = false;
  // Stays unset when the fetch failed, which keeps an empty answer apart from a failure.
  std::optional<std::string> body;
  std::string error;
};

// The worker and the routine each hold the shared pointer, so the result stays valid whichever of
// them ends first.
std::shared_ptr<PendingGet> StartPendingGet(std::string url, int timeOutMs) {
  auto pending = std::make_shared<PendingGet>();
  bool started =
      WorkerThreads::Shared().Start([url, timeOutMs, pending](const std::atomic<bool>& stopping) {
        HttpRequest request;
        request.url = url;
        request.limits.headTimeoutMs = timeOutMs;
        try {
          pending->body = FetchText(request, &stopping);
        } catch (const HttpError& e) {
          pending->timedOut = e.timedOut();
          pending->error = e.what();
        } catch (const std::exception& e) {
          pending->error = e.what();
        }
        pending->waiting.store(false, std::memory_order_release);  // after the answer is stored
      });
  // No worker will lower waiting in this case, so it is lowered here; the error then takes the
  // same path as a failed fetch.
  if (!started) {
    pending->error = kNoWorker;
    pending->waiting.store(false);
  }
  return pending;
}

// Called once waiting is false. A timeout is queued as the text "TimeOut" and not logged; another
// failure is logged with its reason. The direct call at the end follows in each case, with an
// empty text when there is no body.
void AnswerPendingGet(const PendingGet& pending, const std::string& url,
                      const H_Action<std::string>& callBack) {
  if (pending.timedOut)
    GameTools::RegisterMainThreadCallBack_String(callBack, "TimeOut");
  else if (!pending.body)
    engine::Log::Error(Where("Get", url) + pending.error);
  if (callBack) callBack(pending.body.value_or(std::string()));
}

// ---- GetAsync ----

Flag StartGetAsync(std::string url, int timeOutMs, H_Action<std::string> relay) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  // relay is copied into the job, not moved, because the failure branch below still needs it when
  // no thread starts.
  bool started = WorkerThreads::Shared().Start(
      [url, timeOutMs, relay, done](const std::atomic<bool>& stopping) mutable {
        HttpRequest request;
        request.url = url;
        request.limits.headTimeoutMs = timeOutMs;
        std::string text;
        try {
          text = FetchText(request, &stopping);
        } catch (const std::exception& e) {
          QueueErrorLog(Where("GetAsync", url) + e.what());
        }
        // Reached after a failed fetch too, with text still empty. The answer is queued before
        // done is raised, so when GetAsync ends it has been queued, though perhaps not yet
        // delivered.
        if (relay) GameTools::RegisterMainThreadCallBack_String(std::move(relay), std::move(text));
        done->store(true, std::memory_order_release);
      });
  if (!started) {
    QueueErrorLog(Where("GetAsync", url) + kNoWorker);
    if (relay) GameTools::RegisterMainThreadCallBack_String(std::move(relay), std::string());
    done->store(true);
  }
  return done;
}

// ---- HttpPostAsync ----

using PostParam = ParamStruct<std::string, framework::net::TextMap, framework::net::TextMap,
                              H_Action<std::string>>;

// Runs on the worker. Failures are not logged but become the answer: "TimeOut" for a timeout,
// otherwise the exception's text, so the callback receives them in place of the server's reply.
void HttpPostAsyncThread(PostParam param, int timeOutMs, const std::atomic<bool>& stopping) {
  std::string answer;
  try {
    // Built inside the try, so an exception thrown while the files or the body are prepared also
    // ends as answer text.
    auto multipart =
        framework::net::GameMultipartBody(param.t2, framework::net::FilesFromPaths(param.t3));
    HttpRequest request;
    request.url = param.t1;
    request.method = "POST";
    request.body = std::move(multipart.body);
    request.headers = {"Content-Type: " + multipart.contentType};
    request.limits.headTimeoutMs = timeOutMs;
    request.keepCookies = true;
    request.keepAlive = false;
    answer = FetchText(request, &stopping);
  } catch (const HttpError& e) {
    answer = e.timedOut() ? "TimeOut" : e.what();
  } catch (const std::exception& e) {
    answer = e.what();
  }
  if (param.t4)
    GameTools::RegisterMainThreadCallBack_String(std::move(param.t4), std::move(answer));
}

// ---- CheckUrlTime ----

std::string PlatformFolder(engine::RuntimePlatform platform, const std::string& current) {
  switch (platform) {
    case engine::RuntimePlatform::Android:
      return "Android/";
    case engine::RuntimePlatform::WindowsPlayer:
      return "PC/";
    case engine::RuntimePlatform::IPhonePlayer:
      return "IOS/";
    // Another platform keeps the folder already stored, since StartProbe passes platformPre in and
    // writes the result back to it.
    default:
      return current;
  }
}

// Reports once on either path. ProbeState counts these reports, so a missing one would keep
// CheckUrlTime waiting when no server answers. The fetched text is dropped: a fetch that returns
// without throwing counts as an answer.
void CheckServer(const std::string& server, const std::string& url, int timeOutMs,
                 ProbeState& probe, const std::atomic<bool>& stopping) {
  HttpRequest request;
  request.url = url;
  request.limits.headTimeoutMs = timeOutMs;
  try {
    FetchText(request, &stopping);
  } catch (const std::exception& e) {
    QueueErrorLog(Where("CheckUrlTime", url) + e.what());
    probe.Report(server, false);
    return;
  }
  probe.Report(server, true);
}

// Starts one check per configured server and does not wait for them. Each probe gets its own
// ProbeState, so late checks of an earlier probe report to their own object and cannot disturb
// this count.
std::shared_ptr<ProbeState> StartProbe() {
  auto& statics = framework::net::NetworkToolsStatics();
  statics.urlArray = framework::net::ConfiguredServers();
  statics.platformPre = PlatformFolder(engine::Application::platform(), statics.platformPre);
  auto probe = std::make_shared<ProbeState>(statics.urlArray.size());
  statics.probe = probe;
  const std::string stamp = framework::net::ProbeStampNow();
  for (const std::string& server : statics.urlArray) {
    // The parts are joined without separators, so a server entry has to bring its own slash: "S/"
    // on Android gives "S/Android/version.txt?v=" and the stamp.
    std::string url = server + statics.platformPre + "version.txt?v=" + stamp;
    bool started = WorkerThreads::Shared().Start(
        [server, url, timeOutMs = statics.timeOut, probe](const std::atomic<bool>& stopping) {
          CheckServer(server, url, timeOutMs, *probe, stopping);
        });
    // Counted as a failed check; otherwise the count could not reach the number of servers.
    if (!started) {
      QueueErrorLog(Where("CheckUrlTime", url) + kNoWorker);
      probe->Report(server, false);
    }
  }
  return probe;
}

// With servers "A,B", a first answer from B gives "B"; with no answer the choice falls back to
// "A", the first entry.
std::string ProbeChoice(const ProbeState& probe) {
  if (probe.answered()) return probe.winner();
  const auto& servers = framework::net::NetworkToolsStatics().urlArray;
  return servers.empty() ? std::string() : servers.front();
}
}  // namespace

// The parameters are taken by value because the routine still uses them after its waits. url stays
// without the added query pairs, and that form is what the error log names.
engine::Routine NetworkTools::Get(std::string url, TextMap query, H_Action<std::string> callBack) {
  std::shared_ptr<PendingGet> pending =
      StartPendingGet(framework::net::WithQuery(url, query), timeOut());
  while (pending->waiting.load(std::memory_order_acquire)) co_await engine::NextFrame{};
  AnswerPendingGet(*pending, url, callBack);
}

engine::Routine NetworkTools::GetAsync(std::string url, H_Action<std::string> callBack) {
  Flag done =
      StartGetAsync(std::move(url), timeOut(), framework::net::ShareCallback(std::move(callBack)));
  while (!done->load(std::memory_order_acquire)) co_await engine::NextFrame{};
}

void NetworkTools::HttpPostAsync(const std::string& url, TextMap fields, TextMap files,
                                 H_Action<std::string> callBack) {
  // Kept beside param, which is moved into the job: if no thread starts, this copy still delivers
  // the kNoWorker text.
  H_Action<std::string> relay = framework::net::ShareCallback(std::move(callBack));
  PostParam param(url, std::move(fields), std::move(files), relay);
  bool started = WorkerThreads::Shared().Start(
      [param = std::move(param), timeOutMs = timeOut()](const std::atomic<bool>& stopping) mutable {
        HttpPostAsyncThread(std::move(param), timeOutMs, stopping);
      });
  if (!started && relay) GameTools::RegisterMainThreadCallBack_String(std::move(relay), kNoWorker);
}

engine::Routine NetworkTools::CheckUrlTime(H_Action<std::string> callBack) {
  // The loop ends at the first server that answers; slower workers run on and may still log
  // errors.
  std::shared_ptr<ProbeState> probe = StartProbe();
  while (probe->waiting()) co_await engine::NextFrame{};
  std::string chosen = ProbeChoice(*probe);
  if (callBack) callBack(chosen);
}
