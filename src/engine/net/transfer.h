#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/web_request_result.h"

namespace engine {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// What the worker thread is asked to fetch; a copy, so the worker shares nothing mutable.
struct TransferJob {
  std::string url;
  std::string method = "GET";
  std::string body;
  HeaderList headers;
  long timeoutSeconds = 0;  // 0: none
  long redirectLimit = 8;
  uint64_t maxResponseBytes = 256ull * 1024 * 1024;
};

// Shared by the request (main thread) and its worker.
struct TransferControl {
  std::atomic<bool> abort{false};
  std::atomic<uint64_t> received{0};
  std::atomic<uint64_t> expected{0};  // 0 when unknown
};

struct TransferResult {
  WebRequestResult result = WebRequestResult::ConnectionError;
  long responseCode = 0;
  std::string error;
  std::vector<uint8_t> body;
  HeaderList headers;
};

// HTTP(S) through libcurl, TLS 1.2 or newer with the peer's certificate and host name always
// verified. Blocking; runs on a worker thread.
TransferResult PerformHttp(const TransferJob& job, TransferControl& control);

// Reads a "file://" address. Blocking; runs on a worker thread.
TransferResult ReadFileUrl(const TransferJob& job, TransferControl& control);

}  // namespace engine
