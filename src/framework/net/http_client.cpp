/*
 * Performs one blocking HTTP GET or POST with libcurl and turns whatever happens into an
 * HttpOutcome. SendHttp checks the address, waits for a connection slot, configures a fresh handle
 * and runs it; libcurl then calls OnHeader, OnBody and OnProgress on the same thread. These share
 * one Transfer on SendHttp's stack, where they note the status, the byte count, the clocks and why
 * they stopped the transfer, since libcurl's result code cannot tell those reasons apart. SendHttp
 * reads the notes afterwards in a fixed order. FetchText takes the same path with a sink that
 * collects the body in memory.
 */
#include "framework/net/http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/net/url.h"
#include "framework/net/connection_limit.h"
#include "framework/net/http_error.h"
#include "framework/net/utf8_text.h"

namespace framework::net {
namespace {
using Clock = std::chrono::steady_clock;

// Made once, before the first request of the process.
ConnectionLimit& ProcessConnections() {
  // Initialising a function-local static is thread-safe: of several workers arriving at once, one
  // runs the lambda and the others wait. SendHttp comes here before curl_easy_init, which keeps
  // curl_global_init ahead of the handle.
  static ConnectionLimit* limit = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return new ConnectionLimit(kConnectionsPerServer);  // lives as long as the workers may
  }();
  return *limit;
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  return s;
}

// Header names are case-insensitive, so "Content-Length" and "content-length" must match.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A whole number of digits, or nothing.
std::optional<uint64_t> ParseLength(std::string_view text) {
  text = Trim(text);
  uint64_t value = 0;
  // from_chars accepts no sign for an unsigned value and reports overflow, and the end check
  // refuses leftovers: "120" gives 120, while "12a", "-1" and a number beyond 64 bits give
  // nothing.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The state of one SendHttp call, handed to the callbacks as their user pointer. The raw pointers
// are borrowed and must stay valid until curl_easy_perform returns.
struct Transfer {
  const HttpRequest* request = nullptr;
  HttpBodySink* sink = nullptr;
  const std::atomic<bool>* cancel = nullptr;
  // Counts only while headTimeoutMs is above 0; with 0 it is already due when set, so OnProgress
  // tests the limit first.
  Clock::time_point headDeadline;
  // Refreshed by each header line and each accepted body block. It starts at construction, so a
  // server that never answers also runs into the stall limit.
  Clock::time_point lastData = Clock::now();
  // Set at the end of the final head, not after a 1xx answer or a redirect that is followed. It
  // switches off the head time-out and lets OnBody accept data.
  bool headDone = false;
  bool deadlinePassed = false;
  bool stalled = false;
  long status = 0;
  std::string statusLine;
  bool sawLocation = false;
  std::optional<uint64_t> contentLength;
  uint64_t received = 0;
  std::exception_ptr sinkError;
  bool refusedBody = false;

  void RestartHeadClock() {
    headDeadline = Clock::now() + std::chrono::milliseconds(request->limits.headTimeoutMs);
  }
};

// libcurl calls this once per complete header line, including the status line and the blank line
// that closes a head. Returning anything but the given byte count ends the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  t->lastData = Clock::now();
  std::string_view line = Trim(std::string_view(data, n));
  if (line.rfind("HTTP/", 0) == 0) {  // a new answer: after a redirect or a 100 Continue
    t->statusLine = std::string(line);
    t->status = 0;
    size_t space = line.find(' ');
    if (space != std::string_view::npos) {
      // In "HTTP/1.1 404 Not Found" the first space is at index 8, so the three characters from
      // index 9, "404", are parsed. Without digits there the status stays 0.
      std::string_view code = line.substr(space + 1, 3);
      std::from_chars(code.data(), code.data() + code.size(), t->status);
    }
    // Both values belong to a single head; without the reset, a redirect's length could be
    // reported as that of the final answer.
    t->contentLength.reset();
    t->sawLocation = false;
  } else if (line.empty()) {  // the end of a head
    if (t->status >= 100 && t->status < 200) return n;
    // A 3xx answer without a Location cannot be followed, so it falls through and counts as the
    // final head.
    if (t->status >= 300 && t->status < 400 && t->sawLocation) {
      t->RestartHeadClock();  // each hop of a redirect has its own time-out
      return n;
    }
    t->headDone = true;
    try {
      t->sink->OnHead(t->status, t->contentLength);
    } catch (...) {
      // An exception must not unwind through libcurl's C frames, so it is kept for SendHttp and
      // the short return ends the transfer.
      t->sinkError = std::current_exception();
      return 0;
    }
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view name = Trim(line.substr(0, colon));
    if (SameName(name, "content-length"))
      t->contentLength = ParseLength(line.substr(colon + 1));
    else if (SameName(name, "location"))
      t->sawLocation = true;
  }
  return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // The body of an answer that is not a success is never handed on.
  if (!t->headDone || t->status < 200 || t->status >= 300) {
    // The flag lets SendHttp report the status line instead of the write error that libcurl makes
    // of the short return.
    t->refusedBody = true;
    return 0;
  }
  try {
    t->sink->OnData(data, n);
  } catch (...) {
    t->sinkError = std::current_exception();
    return 0;
  }
  // Counted after OnData returns, so a block on which the sink threw is not included.
  t->received += n;
  t->lastData = Clock::now();
  return n;
}

// libcurl calls this throughout the transfer, roughly once a second even when nothing moves, so a
// cancel or a passed limit takes effect with that delay. A non-zero return aborts.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->cancel && t->cancel->load()) return 1;
  if (!t->headDone && t->request->limits.headTimeoutMs > 0 && Clock::now() > t->headDeadline) {
    t->deadlinePassed = true;
    return 1;
  }
  int stall = t->request->limits.stallSeconds;
  // Holds before the head too: with headTimeoutMs 0 and stallSeconds 30, a connected but silent
  // server ends the request after a little over 30 s.
  if (stall > 0 && Clock::now() - t->lastData > std::chrono::seconds(stall)) {
    t->stalled = true;
    return 1;
  }
  return 0;
}

// Runs before a slot is taken, so a refused address never waits for a connection. The reason does
// not quote the url, because HttpOutcome::error must not hold the address.
bool SafeAddress(const std::string& url, std::string& why) {
  std::string scheme = engine::url::Scheme(url);
  if (scheme != "http" && scheme != "https") {
    why = "unsupported address: only http and https are fetched";
    return false;
  }
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    // The unsigned value matters: as a signed char, a byte from 0x80 up would be negative and be
    // refused as a control character.
    if (u <= 0x20 || u == 0x7F) {
      why = "the address holds spaces or control characters";
      return false;
    }
  }
  return true;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

class StringSink : public HttpBodySink {
 public:
  static constexpr size_t kLimit = 64u * 1024 * 1024;
  void OnHead(long, std::optional<uint64_t>) override {}
  void OnData(const char* data, size_t size) override {
    // Checked before appending, so exactly 64 MiB still fits and one byte more throws. OnBody
    // catches this, and FetchText raises its text as an HttpError.
    if (body.size() + size > kLimit) throw std::length_error("the answer is larger than 64 MiB");
    body.append(data, size);
  }
  std::string body;
};

std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

HttpOutcome SendHttp(const HttpRequest& request, HttpBodySink& sink,
                     const std::atomic<bool>* cancel) {
  HttpOutcome out;
  if (!SafeAddress(request.url, out.error)) return out;
  ConnectionLimit& limit = ProcessConnections();
  // May block until a connection to this server is free; an empty slot is reported as an abort.
  // The slot is declared before the handle, so the handle is destroyed first, while the slot is
  // still held.
  ConnectionLimit::Slot slot = limit.Acquire(ServerKeyOf(request.url), cancel);
  if (!slot) {
    out.error = "Request aborted";
    return out;
  }
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    out.error = "cannot start a transfer";
    return out;
  }
  Transfer t;
  t.request = &request;
  t.sink = &sink;
  t.cancel = cancel;
  t.RestartHeadClock();

  CURL* c = curl.get();
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure request is never redirected to plain HTTP.
  bool secure = engine::url::Scheme(request.url) == "https";
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  // Never relaxed: a certificate that does not chain to a trusted root or does not name the
  // host ends the request like any other failure.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // This is a minimum; later TLS versions are still negotiated.
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 8L);
  // Statuses from 400 up then end with CURLE_HTTP_RETURNED_ERROR instead of counting as a normal
  // transfer.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  // Keeps libcurl from using signals for time-outs, which are process-wide and unfit for several
  // worker threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  // Connecting is limited even when the head time-out is off: 0 gives 30000 ms here.
  long connectMs = request.limits.headTimeoutMs > 0 ? request.limits.headTimeoutMs : 30000L;
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  if (request.keepCookies) curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
  if (!request.keepAlive) curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  if (request.receiveBufferBytes > 0)
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, request.receiveBufferBytes);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  // Progress calls are off by default; without this line the cancel flag, the head time-out and
  // the stall limit would have no effect.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

  std::vector<std::string> headers = request.headers;
  if (request.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so the body must not change until the transfer
    // ends. The explicit size below lets it contain zero bytes, as file contents may.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    headers.push_back("Expect:");  // send the body at once, without waiting for "100 Continue"
  } else if (request.method != "GET") {
    out.error = "unsupported method " + request.method;
    return out;
  }
  if (!request.keepAlive) headers.push_back("Connection: close");
  std::unique_ptr<curl_slist, ListDeleter> headerList;
  for (const std::string& line : headers) {
    curl_slist* next = curl_slist_append(headerList.get(), line.c_str());
    if (!next) {
      out.error = "cannot build the request headers";
      return out;
    }
    // Appending to a non-empty list returns the same head pointer, so ownership is released first;
    // a plain reset would free the list it is about to keep. When the append fails, the old list
    // is still owned and is freed on return.
    headerList.release();
    headerList.reset(next);
  }
  if (headerList) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());

  CURLcode rc = curl_easy_perform(c);
  long code = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
  out.status = code != 0 ? code : t.status;
  out.contentLength = t.contentLength;
  out.received = t.received;
  // The callbacks' notes are tested before the general cases because their aborts reach rc only as
  // generic errors. The cancel flag comes late, so a transfer that completed stays a success even
  // if cancel was raised meanwhile.
  if (rc == CURLE_OK) {
    // libcurl also ends normally on an answer such as a 304 without a body, so the status decides.
    if (out.status >= 200 && out.status < 300) {
      out.ok = true;
    } else {
      out.error = t.statusLine.empty() ? "HTTP status " + std::to_string(out.status) : t.statusLine;
    }
  } else if (t.sinkError) {
    out.sinkError = t.sinkError;
    out.error = ErrorText(t.sinkError);
  } else if (t.deadlinePassed ||
             (rc == CURLE_OPERATION_TIMEDOUT && !t.headDone)) {  // connect time-out too
    out.timedOut = true;
    out.error = "The operation has timed out";
  } else if (t.stalled) {
    // A stall is a time-out only while the head is missing; after that it is a broken body.
    out.timedOut = !t.headDone;
    out.error = "no data came for " + std::to_string(request.limits.stallSeconds) + " s";
  } else if (rc == CURLE_HTTP_RETURNED_ERROR || t.refusedBody) {
    out.error = t.statusLine.empty() ? "HTTP status " + std::to_string(out.status) : t.statusLine;
  } else if (cancel && cancel->load()) {
    out.error = "Request aborted";
  } else {
    out.error = curl_easy_strerror(rc);
    if (errorBuffer[0]) out.error += std::string(": ") + std::string(Trim(errorBuffer));
  }
  return out;
}

std::string FetchText(const HttpRequest& request, const std::atomic<bool>* cancel) {
  StringSink sink;
  HttpOutcome out = SendHttp(request, sink, cancel);
  // A partly received body is dropped, so callers get a complete text or an exception.
  if (!out.ok) throw HttpError(out.error, out.status, out.timedOut);
  return DecodeUtf8(sink.body);
}

}  // namespace framework::net
