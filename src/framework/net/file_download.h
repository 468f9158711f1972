#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "framework/net/download_writer.h"
#include "framework/net/http_client.h"

namespace framework::net {

struct DownloadOptions {
  HttpLimits limits;
  WriterFactory openWriter = OpenSideFile;
  // The pause between a finished file and the finish report.
  std::chrono::milliseconds finishDelay{500};
};

struct DownloadResult {
  bool ok = false;
  std::string error;
  bool diskFull = false;
};

// (total size from "Content-Length", or 0; bytes in this block), once per block written to the
// file, on the worker's thread. Callers report a block as its pieces (ForEachPiece).
using ProgressReport = std::function<void(int total, int block)>;

inline constexpr size_t kDownloadPieceBytes = 1024;

// Calls piece(bytes) for each piece of at most 1024 bytes that a block of `block` bytes is cut
// into, in order.
template <class Piece>
void ForEachPiece(int block, Piece&& piece) {
  constexpr int kPiece = static_cast<int>(kDownloadPieceBytes);
  for (; block > 0; block -= kPiece) piece(block < kPiece ? block : kPiece);
}

// Blocking: GETs the url into the writer's side file and, when the answer was a complete
// success (a 2xx status and, when "Content-Length" was given, that many bytes), makes it the
// target file. On any failure the target stays as it was and the side file is gone.
DownloadResult DownloadToFile(const std::string& url, const std::string& targetPath,
                              const DownloadOptions& options, const ProgressReport& progress,
                              const std::atomic<bool>* cancel);

}  // namespace framework::net
