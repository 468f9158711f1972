/*
 * Implements the blocking HTTP calls and the accessors of NetworkTools, and starts the download
 * routine. The accessors work on the NetworkToolsState of the current world. The blocking calls
 * fill an HttpRequest and pass it to FetchText, which throws on failure; the two Post forms turn
 * that into a returned text, while the others let it through. The multipart forms share
 * PostMultipart and differ only in how the body is built.
 */
#include "framework/net/network_tools.h"

#include "framework/core/world_local.h"
#include "framework/net/clock_text.h"
#include "framework/net/download_task.h"
#include "framework/net/http_client.h"
#include "framework/net/multipart_body.h"
#include "framework/net/network_tools_state.h"
#include "framework/net/query_text.h"

namespace framework::net {

NetworkToolsState* CurrentNetworkToolsState() { return WorldLocalOrNull<NetworkToolsState>(); }
NetworkToolsState& NetworkToolsStatics() { return WorldLocal<NetworkToolsState>(); }
// Falls back to the default member value when there is no current state, so the blocking Get works
// there too.
int CurrentTimeOut() {
  NetworkToolsState* state = CurrentNetworkToolsState();
  return state ? state->timeOut : NetworkToolsState{}.timeOut;
}

}  // namespace framework::net

namespace {
using framework::net::HttpRequest;
using framework::net::MultipartFile;
using framework::net::NetworkToolsStatics;

// Sets no head time-out, so only the limits that SendHttp applies by default remain: 30 s to
// connect and 30 s without data. Cookies set by a redirect are kept for its next hop.
std::string PostMultipart(const std::string& url, const framework::net::MultipartBody& multipart) {
  HttpRequest request;
  request.url = url;
  request.method = "POST";
  request.body = multipart.body;
  request.headers = {"Content-Type: " + multipart.contentType};
  request.keepCookies = true;
  return framework::net::FetchText(request);
}
}  // namespace

std::vector<std::string>& NetworkTools::urlArray() { return NetworkToolsStatics().urlArray; }
int NetworkTools::checkCount() {
  // There is no probe object until one has been started, hence the 0 here and the empty text in
  // currentUrl.
  const auto& probe = NetworkToolsStatics().probe;
  return probe ? probe->checked() : 0;
}
std::string NetworkTools::currentUrl() {
  const auto& probe = NetworkToolsStatics().probe;
  return probe ? probe->winner() : std::string();
}
std::string& NetworkTools::platformPre() { return NetworkToolsStatics().platformPre; }
int& NetworkTools::timeOut() { return NetworkToolsStatics().timeOut; }
NetworkTools::TextMap& NetworkTools::postDic() { return NetworkToolsStatics().postDic; }
NetworkTools::TextMap& NetworkTools::fileDic() { return NetworkToolsStatics().fileDic; }
bool& NetworkTools::postIng() { return NetworkToolsStatics().postIng; }

engine::Routine NetworkTools::DownFileAsync(std::string url, std::string path,
                                            H_Action<int, int> progress,
                                            H_Action<std::string> failure, H_Action<> finish) {
  framework::net::DownloadOptions options;
  // Read when the routine is created, so a later change of timeOut does not affect this download.
  // It limits the head only; a long body may take longer while data flows.
  options.limits.headTimeoutMs = timeOut();
  return framework::net::RunDownloadTask(
      std::move(url), std::move(path), std::move(options),
      {std::move(progress), std::move(failure), std::move(finish)});
}

bool NetworkTools::IsDiskFull(const std::exception& error) {
  // The exception is first reduced to a result code, and that code is tested.
  return framework::net::IsDiskFullCode(framework::net::ResultCodeOf(error));
}

bool NetworkTools::IsDiskFull(const std::exception_ptr& error) {
  return framework::net::IsDiskFullError(error);
}

std::string NetworkTools::Get(const std::string& url) {
  HttpRequest request;
  request.url = url;
  // Uses the null-tolerant reader rather than timeOut(), which needs the state to exist.
  request.limits.headTimeoutMs = framework::net::CurrentTimeOut();
  return framework::net::FetchText(request);
}

std::string NetworkTools::Get(const std::string& url, const TextMap& query) {
  HttpRequest request;
  request.url = framework::net::WithQuery(url, query);
  return framework::net::FetchText(request);
}

std::string NetworkTools::Post_Lua(const std::string& url, const std::string& parameter) {
  HttpRequest request;
  // An empty parameter leaves the url as it is, without a trailing question mark.
  request.url = parameter.empty() ? url : url + "?" + framework::net::EscapeQueryText(parameter);
  return framework::net::FetchText(request);
}

std::string NetworkTools::Post(const std::string& url, const TextMap& fields) {
  try {
    HttpRequest request;
    request.url = url;
    request.method = "POST";
    request.body = framework::net::JoinQuery(fields);
    request.headers = {"Content-Type: application/x-www-form-urlencoded"};
    return framework::net::FetchText(request);
  } catch (const std::exception& e) {
    // Failures come back as ordinary text, so callers must look at the prefix: a 404 gives
    // "Error:链接错误! HTTP/1.1 404 Not Found" or similar.
    return std::string("Error:链接错误! ") + e.what();
  }
}

std::string NetworkTools::Post(const std::string& url, const TextMap& fields,
                               const std::string& filePath) {
  try {
    // Read inside the try, so an unreadable file also becomes a returned text and no request is
    // sent.
    std::vector<MultipartFile> files = framework::net::FilesFromPaths({{"file", filePath}});
    auto multipart = framework::net::BuildMultipartBody(fields, files, framework::net::LocalTicks(),
                                                        /*upperCaseHex=*/false, "----",
                                                        "multipart/form-data; boundary=");
    return PostMultipart(url, multipart);
  } catch (const std::exception& e) {
    // This prefix lacks the "Error:" of the form without a file, so one test for that word does
    // not cover both.
    return std::string("链接错误! ") + e.what();
  }
}

std::string NetworkTools::HttpPost(const std::string& url, const TextMap& fields,
                                   const TextMap& files) {
  // The files are read completely before the request starts; an unreadable one throws
  // std::system_error and nothing is sent.
  return PostMultipart(
      url, framework::net::GameMultipartBody(fields, framework::net::FilesFromPaths(files)));
}

std::string NetworkTools::HttpPost(const std::string& url, const TextMap& fields,
                                   const BytesMap& files) {
  // No file is read here, so a failure comes from the request itself, as an HttpError.
  return PostMultipart(
      url, framework::net::GameMultipartBody(fields, framework::net::FilesFromBytes(files)));
}
