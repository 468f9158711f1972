#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/download_handler.h"
#include "engine/net/transfer.h"
#include "engine/net/web_request_result.h"
#include "engine/routine/async_operation.h"

namespace engine {

class WebRequest;

// The operation SendWebRequest returns; routines can co_await it.
class WebRequestOperation : public AsyncOperation {
 public:
  explicit WebRequestOperation(std::shared_ptr<WebRequest> request)
      : request_(std::move(request)) {}
  WebRequest& webRequest() const { return *request_; }
  float progress() const override;

 private:
  std::shared_ptr<WebRequest> request_;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// An HTTP(S) request or a read of a "file://" address. The transfer runs on a worker thread and
// the request completes on the main thread, in a frame after the worker has finished. Only
// http, https and file addresses are accepted; TLS is verified, always.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  static std::shared_ptr<WebRequest> Get(std::string url);
  // An "application/x-www-form-urlencoded" body of the fields, escaped.
  static std::shared_ptr<WebRequest> Post(std::string url, const FormFields& form);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType);

  // Percent-escapes everything but letters, digits and - . _ ~.
  static std::string EscapeURL(std::string_view text);
  static std::string EncodeForm(const FormFields& form);

  const std::string& url() const { return job_.url; }
  const std::string& method() const { return job_.method; }
  // Seconds for the whole transfer; 0 for none.
  int timeout = 0;
  int redirectLimit = 8;
  uint64_t maxResponseBytes = 256ull * 1024 * 1024;
  void SetRequestHeader(std::string name, std::string value);

  // Starts the transfer (once; later calls return the same operation).
  std::shared_ptr<WebRequestOperation> SendWebRequest();
  // Ends a running transfer; the request completes with a connection error.
  void Abort();

  bool isDone() const { return done_; }
  WebRequestResult result() const { return result_; }
  bool isNetworkError() const { return result_ == WebRequestResult::ConnectionError; }
  bool isHttpError() const { return result_ == WebRequestResult::ProtocolError; }
  long responseCode() const { return responseCode_; }
  const std::string& error() const { return error_; }
  const DownloadHandler& downloadHandler() const { return download_; }
  // Case-insensitive; empty when absent.
  std::string GetResponseHeader(std::string_view name) const;
  const HeaderList& GetResponseHeaders() const { return responseHeaders_; }
  float downloadProgress() const;
  uint64_t downloadedBytes() const { return control_->received.load(); }

  // Called by the web request system on the main thread.
  void Finish(TransferResult result);
  const std::shared_ptr<TransferControl>& control() const { return control_; }
  TransferJob job() const;

 private:
  TransferJob job_;
  std::shared_ptr<TransferControl> control_ = std::make_shared<TransferControl>();
  std::weak_ptr<WebRequestOperation> operation_;  // the operation owns the request, not back
  bool sent_ = false;
  bool done_ = false;
  WebRequestResult result_ = WebRequestResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  DownloadHandler download_;
  HeaderList responseHeaders_;
};

}  // namespace engine
