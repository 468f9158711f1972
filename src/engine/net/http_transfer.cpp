/*
 * Runs one HTTP or HTTPS transfer to its end on the calling thread. PerformHttp sets up a fresh
 * curl handle, and while curl_easy_perform blocks, libcurl calls back into OnHeader, OnBody and
 * OnProgress. The header and body callbacks share a Sink that points at the result being filled,
 * while byte counts and the abort flag pass through the TransferControl shared with the requesting
 * thread. Afterwards the curl code, the HTTP status and the Sink's notes together decide the
 * outcome.
 */
#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

#include "engine/net/transfer.h"

namespace engine {
namespace {

void InitCurlOnce() {
  // Not thread-safe in every libcurl build: run once, before the first transfer.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State for the body and header callbacks of one transfer. It owns neither pointer, so the result
// and the control must outlive curl_easy_perform.
struct Sink {
  TransferResult* out;
  TransferControl* control;
  uint64_t limit;
  bool tooLarge = false;
  std::string statusLine;
};

// Appends a chunk unless the total would pass the limit. With a limit of 100 and 90 bytes stored,
// a chunk of 20 is refused whole and the 90 stay; a chunk of 10 still fits.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  if (sink->out->body.size() + n > sink->limit) {
    // Curl reports only a write error, so this flag lets PerformHttp name the real cause.
    sink->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  sink->out->body.insert(sink->out->body.end(), data, data + n);
  sink->control->received.store(sink->out->body.size());
  return n;
}

std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t start = 0;
  while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
  return s.substr(start);
}

// Called once per header line. The data is not NUL-terminated, so the string is built with its
// length, and Trim removes the line ending.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  std::string line = Trim(std::string(data, n));
  if (line.rfind("HTTP/", 0) == 0) {  // a new response (after a redirect or a 100 Continue)
    sink->statusLine = line;
    // Drops the headers of the earlier response, so that only those of the last one reach the
    // caller.
    sink->out->headers.clear();
  } else if (size_t colon = line.find(':'); colon != std::string::npos) {
    sink->out->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  // Any count other than n would make curl end the transfer.
  return n;
}

// Curl calls this regularly during the transfer, which makes it the point where an abort takes
// effect: a nonzero return stops curl. The total is 0 while the length is unknown, and expected is
// then left alone.
int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
  auto* control = static_cast<TransferControl*>(user);
  if (total > 0) control->expected.store(static_cast<uint64_t>(total));
  return control->abort.load() ? 1 : 0;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
}  // namespace

TransferResult PerformHttp(const TransferJob& job, TransferControl& control) {
  InitCurlOnce();
  TransferResult out;
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    out.error = "cannot start a transfer";
    return out;
  }
  Sink sink{&out, &control, job.maxResponseBytes, false, {}};
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, job.url.c_str());
  // Both this list and the redirect list are needed, since a server could otherwise redirect to
  // another scheme that libcurl supports.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Verification is never relaxed: a certificate that does not chain to a trusted root or does
  // not name the host ends the request.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  // With a limit of 0 a redirect is not followed; its 3xx response is returned and, being below
  // 400, counts as a success.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, job.redirectLimit > 0 ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, job.redirectLimit);
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a process with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // Covers the whole transfer. At 0 only the 30 second limit on connecting remains.
  if (job.timeoutSeconds > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT, job.timeoutSeconds);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &sink);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &control);
  // Curl skips the progress callback unless this is 0, and aborting would then have no effect.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  if (job.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // Curl does not copy the body, so job must stay alive until the transfer ends. The explicit
    // size lets the body contain NUL bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, job.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
  } else if (job.method != "GET") {
    // Replaces only the verb. Setting the post fields below makes curl send a body, and the custom
    // verb still stands.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, job.method.c_str());
    if (!job.body.empty()) {
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, job.body.data());
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    }
  }
  std::unique_ptr<curl_slist, ListDeleter> headers;
  for (const auto& [name, value] : job.headers) {
    std::string line = name + ": " + value;
    // Append returns the head of the list, or null on failure with the old list untouched and
    // still owned by headers.
    curl_slist* next = curl_slist_append(headers.get(), line.c_str());
    if (!next) {
      out.error = "cannot build the request headers";
      return out;
    }
    // The new head is usually the old one, so ownership is released first; a plain reset would
    // free the list just extended.
    headers.release();
    headers.reset(next);
  }
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  CURLcode rc = curl_easy_perform(c);
  // Read even after a failure; it stays 0 when no response arrived.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.responseCode);
  if (rc == CURLE_OK) {
    // Curl treats a 404 as a completed transfer, so HTTP errors are sorted out here, with body and
    // headers kept.
    if (out.responseCode >= 400) {
      out.result = WebRequestResult::ProtocolError;
      out.error = sink.statusLine.empty() ? "HTTP error " + std::to_string(out.responseCode)
                                          : sink.statusLine;
    } else {
      out.result = WebRequestResult::Success;
    }
    return out;
  }
  // Refusing a chunk and aborting both make curl fail, so these causes are tested before its own
  // error text is used.
  if (sink.tooLarge) {
    out.result = WebRequestResult::DataProcessingError;
    out.error = "the response is larger than " + std::to_string(job.maxResponseBytes) + " bytes";
  } else if (control.abort.load()) {
    out.result = WebRequestResult::ConnectionError;
    out.error = "Request aborted";
  } else {
    out.result = WebRequestResult::ConnectionError;
    out.error = curl_easy_strerror(rc);
    if (errorBuffer[0]) out.error += std::string(": ") + Trim(errorBuffer);
  }
  return out;
}

}  // namespace engine
