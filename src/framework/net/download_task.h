#pragma once
#include <string>

#include "engine/routine/routine.h"
#include "framework/core/h_action.h"
#include "framework/net/file_download.h"

namespace framework::net {

struct DownloadCallbacks {
  H_Action<int, int> progress;    // (total size, bytes in this piece)
  H_Action<std::string> failure;  // the url
  H_Action<> finish;
};

// A routine whose first step starts the download on its own worker thread and which then
// waits a frame at a time until the worker is done. Progress, then the finish or the failure
// callback with the url, go through the two-integer queue, so the outcome comes after every
// progress report; for a full disk the analytics error "Disk full In Download" goes first
// (plain queue). Callers learn the outcome from the callbacks, which may come a frame after the
// end.
engine::Routine RunDownloadTask(std::string url, std::string targetPath, DownloadOptions options,
                                DownloadCallbacks callbacks);

}  // namespace framework::net
