#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace framework::net {

// Where a download's bytes go until the transfer is known to be good. Failures throw
// std::system_error (std::filesystem::filesystem_error) with the system's error code.
class DownloadWriter {
 public:
  virtual ~DownloadWriter() = default;
  virtual void Write(const char* data, size_t size) = 0;
  // Makes the written bytes the target file, replacing an older one in one step.
  virtual void Commit() = 0;
};

using WriterFactory = std::function<std::unique_ptr<DownloadWriter>(const std::string& targetPath)>;

// The file next to the target that a download fills: the target's path + ".part". Another
// transfer to the same target running at the same time fills target + ".2.part", and so on.
std::string SideFilePath(const std::string& targetPath);

// Writes to its own side file (created or emptied) and renames it over the target on Commit.
// Destroyed without a commit, it deletes the side file: the target stays as it was.
std::unique_ptr<DownloadWriter> OpenSideFile(const std::string& targetPath);

}  // namespace framework::net
