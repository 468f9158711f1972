#pragma once
#include <exception>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/routine/waits.h"
#include "framework/core/h_action.h"
#include "framework/net/disk_result_code.h"
#include "framework/net/text_map.h"

// HTTP operations of the app: blocking GET and POST forms, asynchronous forms whose work runs
// on worker threads and whose results reach the main thread through the main-thread queues
// of GameTools, the song download to a file, the disk-full test and the resource-server probe.
// Every request uses TLS 1.2 or later with the certificate and host name verified, and at
// most 50 connections per server. Query pairs and form fields are escaped, so a value cannot
// change the request. Its statics belong to the current world; call it on the main thread,
// except the blocking forms, which any thread may call.
class NetworkTools {
 public:
  using TextMap = framework::net::TextMap;
  using BytesMap = framework::net::BytesMap;

  static constexpr int HR_ERROR_HANDLE_DISK_FULL = framework::net::kHrErrorHandleDiskFull;
  static constexpr int HR_ERROR_DISK_FULL = framework::net::kHrErrorDiskFull;

  // The resource servers of the last probe.
  static std::vector<std::string>& urlArray();
  // Servers the last probe has finished checking.
  static int checkCount();
  // The first server that answered the last probe; empty while none has.
  static std::string currentUrl();
  // The platform folder put after a server address: "Android/", "PC/" or "IOS/".
  static std::string& platformPre();
  // Milliseconds allowed for connecting and the response head of the requests that set one.
  static int& timeOut();
  static engine::WaitForSeconds waitForSeconds() {
    return engine::WaitForSeconds(0.2f);
  }                           // not used
  static TextMap& postDic();  // not used
  static TextMap& fileDic();  // not used
  static bool& postIng();     // not used

  // Routine: downloads `url` to `path` on a worker thread. The bytes go to a side file that
  // replaces `path` only when the answer was a complete success; until then an older file
  // stays as it was. Progress (total from "Content-Length" or 0, bytes of a piece of at most
  // 1024), then finish, are queued to the main thread; any failure (an error status too)
  // queues `failure` with the url instead, after "Disk full In Download" to the analytics
  // when the disk is full. The routine ends when the worker is done; callbacks may come a
  // frame later.
  static engine::Routine DownFileAsync(std::string url, std::string path,
                                       H_Action<int, int> progress, H_Action<std::string> failure,
                                       H_Action<> finish);

  // True when the error says the disk is full (HR_ERROR_DISK_FULL or HR_ERROR_HANDLE_DISK_FULL).
  static bool IsDiskFull(const std::exception& error);
  static bool IsDiskFull(const std::exception_ptr& error);

  // Blocking GET with the timeOut limit; throws framework::net::HttpError on failure.
  static std::string Get(const std::string& url);
  // Blocking GET of the url with the escaped query; no time-out. Throws on failure.
  static std::string Get(const std::string& url, const TextMap& query);
  // Routine: the same GET on a worker, with the timeOut limit; `callBack` gets the body on the
  // main thread, or the empty text after a failure. After a time-out it gets "TimeOut"
  // (queued) and the empty text, in either order.
  static engine::Routine Get(std::string url, TextMap query, H_Action<std::string> callBack);
  // Blocking GET of url + "?" + the caller's query text (kept as written, escaped only where it
  // would leave the query); the url alone for an empty one. Throws on failure.
  static std::string Post_Lua(const std::string& url, const std::string& parameter);
  // Blocking url-encoded POST of the escaped fields; the body, or "Error:链接错误! " and the
  // error's text.
  static std::string Post(const std::string& url, const TextMap& fields);
  // Blocking multipart POST of the fields and the file as the part "file"; the body, or
  // "链接错误! " and the error's text.
  static std::string Post(const std::string& url, const TextMap& fields,
                          const std::string& filePath);
  // Routine: GET with the timeOut limit on a worker; `callBack` gets the body, queued, or the
  // empty text after a failure (whose text goes to the engine's log first).
  static engine::Routine GetAsync(std::string url, H_Action<std::string> callBack);
  // Blocking multipart POST: fields, then files (part name to path; the file name is the
  // path's last segment). Throws on failure.
  static std::string HttpPost(const std::string& url, const TextMap& fields, const TextMap& files);
  // The same with the files' bytes, each file named after its part.
  static std::string HttpPost(const std::string& url, const TextMap& fields, const BytesMap& files);
  // The multipart POST on a new worker with the timeOut limit and no keep-alive; `callBack`
  // gets, queued, the body, "TimeOut", or the error's message.
  static void HttpPostAsync(const std::string& url, TextMap fields, TextMap files,
                            H_Action<std::string> callBack);
  // Routine: checks every configured resource server at once and calls `callBack` with the
  // first that answered, or the first of the list when none did.
  static engine::Routine CheckUrlTime(H_Action<std::string> callBack);
};
