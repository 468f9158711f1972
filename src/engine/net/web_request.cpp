/*
 * Holds the main-thread side of a web request: building it, sending it once, watching its progress
 * and keeping its outcome. Settings gather in the job until SendWebRequest hands the request to
 * WebRequestSystem, which takes a copy for the worker. While the transfer runs, the two threads
 * share only the TransferControl. The system later calls Finish and then completes the operation,
 * so code waiting on the operation finds the results in place.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/net/web_request_system.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The length test comes first because std::equal would otherwise read past the end of a shorter
  // b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

float WebRequestOperation::progress() const {
  return isDone() ? 1.0f : request_->downloadProgress();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  // The request must be owned by a shared_ptr, as SendWebRequest calls shared_from_this.
  auto r = std::make_shared<WebRequest>();
  r->job_.url = std::move(url);
  return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const FormFields& form) {
  return Post(std::move(url), EncodeForm(form), "application/x-www-form-urlencoded");
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
  auto r = Get(std::move(url));
  r->job_.method = "POST";
  r->job_.body = std::move(body);
  if (!contentType.empty()) r->SetRequestHeader("Content-Type", std::move(contentType));
  return r;
}

std::string WebRequest::EscapeURL(std::string_view text) { return url::Escape(text); }

// Joins the escaped fields in order, keeping duplicates: {"a b", "1&2"} becomes "a%20b=1%262".
// Escaping keeps a '&' or '=' inside a value from reading as a separator.
std::string WebRequest::EncodeForm(const FormFields& form) {
  std::string out;
  for (const auto& [name, value] : form) {
    if (!out.empty()) out += '&';
    out += url::Escape(name) + '=' + url::Escape(value);
  }
  return out;
}

// Setting a header again replaces its value, whatever the case of the name, and keeps the first
// spelling and position. Calls made after sending do not reach the running transfer, which has its
// own copy.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
  // A header name or value with a line break would smuggle extra headers into the request.
  auto unsafe = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
  if (name.empty() || unsafe(name) || unsafe(value) || name.find(':') != std::string::npos) {
    Log::Error("WebRequest.SetRequestHeader: refused a malformed header '" + name + "'");
    return;
  }
  for (auto& [n, v] : job_.headers) {
    if (EqualsIgnoreCase(n, name)) {
      v = std::move(value);
      return;
    }
  }
  job_.headers.emplace_back(std::move(name), std::move(value));
}

// Combines the stored job with the public settings as they are now. Negative numbers become 0,
// meaning no timeout and no redirects; libcurl would read a redirect limit of -1 as unlimited.
TransferJob WebRequest::job() const {
  TransferJob s = job_;
  s.timeoutSeconds = std::max(0, timeout);
  s.redirectLimit = std::max(0, redirectLimit);
  s.maxResponseBytes = maxResponseBytes;
  return s;
}

std::shared_ptr<WebRequestOperation> WebRequest::SendWebRequest() {
  if (sent_) {
    Log::Warning("WebRequest.SendWebRequest: " + url::ForLog(job_.url) + " was already sent");
    // While the transfer runs the system holds the operation, so only a finished one can be gone.
    if (auto op = operation_.lock()) return op;
    // The first operation has finished and been dropped, so a new one is completed at once to keep
    // a caller from waiting for an event that has passed.
    auto op = std::make_shared<WebRequestOperation>(shared_from_this());
    op->Complete();
    return op;
  }
  sent_ = true;
  auto op = std::make_shared<WebRequestOperation>(shared_from_this());
  // Held weakly, since the operation owns the request and a strong pointer back would keep both
  // alive forever.
  operation_ = op;
  World::Current().System<WebRequestSystem>().Start(shared_from_this(), op);
  return op;
}

void WebRequest::Abort() {
  // Only raises a flag for the worker to notice; the request is done later, when the system calls
  // Finish.
  if (!done_) control_->abort.store(true);
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  // The first match wins; repeated headers can be read from the full list.
  for (const auto& [n, v] : responseHeaders_)
    if (EqualsIgnoreCase(n, name)) return v;
  return {};
}

float WebRequest::downloadProgress() const {
  if (done_) return 1.0f;
  uint64_t expected = control_->expected.load();
  if (expected == 0) return 0.0f;
  // 512 of 2048 bytes gives 0.25. The cap matters for compressed responses, where received counts
  // decoded bytes and expected the length sent, so the ratio can pass 1.
  return std::min(1.0f,
                  static_cast<float>(control_->received.load()) / static_cast<float>(expected));
}

void WebRequest::Finish(TransferResult r) {
  result_ = r.result;
  responseCode_ = r.responseCode;
  error_ = std::move(r.error);
  responseHeaders_ = std::move(r.headers);
  download_.Finish(std::move(r.body));
  done_ = true;
}

}  // namespace engine
