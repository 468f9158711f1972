#include "framework/net/download_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace framework::net {
namespace {
[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// The side files of the transfers running in this process: two transfers to one target each
// fill their own. The first free name is taken, so a crash leaves no more of them behind than
// ran side by side, and later transfers to that target empty them again.
class SideFilesInUse {
 public:
  static std::string Claim(const std::string& target) {
    std::lock_guard<std::mutex> lock(mutex());
    std::string side = SideFilePath(target);
    for (int n = 2; names().count(side); ++n) side = target + "." + std::to_string(n) + ".part";
    names().insert(side);
    return side;
  }
  static void Release(const std::string& side) {
    std::lock_guard<std::mutex> lock(mutex());
    names().erase(side);
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::set<std::string>& names() {
    static std::set<std::string> s;
    return s;
  }
};

class SideFileWriter : public DownloadWriter {
 public:
  explicit SideFileWriter(std::string targetPath)
      : target_(std::move(targetPath)), side_(SideFilesInUse::Claim(target_)) {
    fd_ = ::open(side_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      const int error = errno;
      SideFilesInUse::Release(side_);
      errno = error;
      ThrowErrno("cannot create " + side_);
    }
  }
  ~SideFileWriter() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(side_.c_str());
    SideFilesInUse::Release(side_);
  }

  void Write(const char* data, size_t size) override {
    while (size > 0) {
      ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowErrno("cannot write " + side_);
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
  }

  // No fsync: the file is a cache that the game checks (size, then decoding) before use, and
  // waiting for the disk would double a download's time. The rename still replaces the target
  // in one step.
  void Commit() override {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
      ThrowErrno("cannot close " + side_);    // some file systems report a full disk here
    std::filesystem::rename(side_, target_);  // atomic over an older target
    committed_ = true;
  }

 private:
  std::string target_;
  std::string side_;
  int fd_ = -1;
  bool committed_ = false;
};
}  // namespace

std::string SideFilePath(const std::string& targetPath) { return targetPath + ".part"; }

std::unique_ptr<DownloadWriter> OpenSideFile(const std::string& targetPath) {
  return std::make_unique<SideFileWriter>(targetPath);
}

}  // namespace framework::net
