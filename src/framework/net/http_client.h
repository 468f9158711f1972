#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace framework::net {

struct HttpLimits {
  // Connecting, sending the request and receiving the response head; 0: no limit. Reading
  // the body is not covered, so a long answer keeps coming while data flows.
  int headTimeoutMs = 0;
  // A transfer that receives nothing for this long fails (a stalled body); 0: no limit.
  int stallSeconds = 30;
};

struct HttpRequest {
  std::string url;
  std::string method = "GET";  // GET or POST
  std::string body;
  std::vector<std::string> headers;  // "Name: value"
  HttpLimits limits;
  bool keepCookies = false;  // a new, empty cookie store for this request and its redirects
  bool keepAlive = true;
  long receiveBufferBytes = 0;  // the most handed to the sink at once; 0: the library's default
};

// Receives the answer of a request as it arrives, on the worker's thread. Throwing ends the
// transfer; what was thrown is handed back in the outcome.
class HttpBodySink {
 public:
  virtual ~HttpBodySink() = default;
  // The head of the final answer (after redirects).
  virtual void OnHead(long status, std::optional<uint64_t> contentLength) = 0;
  // A piece of the body of a successful (2xx) answer.
  virtual void OnData(const char* data, size_t size) = 0;
};

struct HttpOutcome {
  bool ok = false;        // a complete 2xx answer
  long status = 0;        // 0 when no answer came
  bool timedOut = false;  // the connection or the head took longer than headTimeoutMs
  std::optional<uint64_t> contentLength;
  uint64_t received = 0;         // body bytes handed to the sink
  std::string error;             // why it failed; never holds the address
  std::exception_ptr sinkError;  // what the sink threw
};

// Blocking, on the caller's thread (a worker). The process-wide settings hold for every
// request: TLS 1.2 or later with the certificate chain and host name always verified, only
// http and https, at most 50 open connections per server (a request waits for a free one).
// `cancel`, when raised, ends the request.
HttpOutcome SendHttp(const HttpRequest& request, HttpBodySink& sink,
                     const std::atomic<bool>* cancel = nullptr);

// The whole body as UTF-8 text; throws HttpError when the request fails. Answers larger than
// 64 MiB fail rather than fill the memory.
std::string FetchText(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

inline constexpr int kConnectionsPerServer = 50;

}  // namespace framework::net
