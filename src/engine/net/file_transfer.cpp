#include <filesystem>
#include <fstream>

#include "engine/net/transfer.h"
#include "engine/net/url.h"

namespace engine {

TransferResult ReadFileUrl(const TransferJob& job, TransferControl& control) {
  TransferResult out;
  // Failures below keep this value unless they set another, so only the size limit and success
  // change it.
  out.result = WebRequestResult::ConnectionError;
  std::string why;
  auto path = url::FileUrlToPath(job.url, &why);
  if (!path) {
    out.error = "Cannot read the file address: " + why;
    return out;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) {
    out.error =
        "Cannot read file: " + *path + (ec ? ": " + ec.message() : std::string(": not a file"));
    return out;
  }
  uint64_t size = std::filesystem::file_size(*path, ec);
  if (ec) {
    out.error = "Cannot read file: " + *path + ": " + ec.message();
    return out;
  }
  // Checked before the buffer is allocated; a file of exactly the limit is accepted.
  if (size > job.maxResponseBytes) {
    out.result = WebRequestResult::DataProcessingError;
    out.error = "the file is larger than " + std::to_string(job.maxResponseBytes) + " bytes";
    return out;
  }
  control.expected.store(size);
  std::ifstream in(*path, std::ios::binary);
  out.body.resize(size);
  // A failed open also ends here, because reading from a failed stream fails. So does a file that
  // shrank after its size was taken, since fewer than size bytes arrive.
  if (!in.read(reinterpret_cast<char*>(out.body.data()), static_cast<std::streamsize>(size))) {
    out.body.clear();
    out.error = "Cannot read file: " + *path;
    return out;
  }
  control.received.store(size);
  out.result = WebRequestResult::Success;
  // A file has no status code, so success borrows the HTTP one for callers that test it.
  out.responseCode = 200;
  return out;
}

}  // namespace engine
