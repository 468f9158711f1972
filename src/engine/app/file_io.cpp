#include "engine/app/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
void SetError(std::string* error, int* code, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
  if (code) *code = err;
}
bool SyncFolderOf(const std::string& path, std::string* error, int* code) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) {
    SetError(error, code, "cannot open folder " + folder + " to sync it", errno);
    return false;
  }
  int rc = ::fsync(dfd);
  int err = errno;
  ::close(dfd);
  // Some file systems cannot sync a folder (EINVAL); the rename itself is done then.
  if (rc != 0 && err != EINVAL) {
    SetError(error, code, "cannot sync folder " + folder, err);
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& content, std::string* error,
                     int* errorCode) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, errorCode, "cannot create " + tmp, errno);
    return false;
  }
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      SetError(error, errorCode, "cannot write " + tmp, err);
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    SetError(error, errorCode, "cannot sync " + tmp, err);
    return false;
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    SetError(error, errorCode, "cannot close " + tmp, err);
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    SetError(error, errorCode, "cannot replace " + path, err);
    return false;
  }
  // The rename lives in the folder's entry list: until the folder is synced too, a power loss
  // can bring the old file back although the call reported success.
  if (!SyncFolderOf(path, error, errorCode)) return false;
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  return ss.str();
}

bool EnsureDirectory(const std::string& path, std::string* error) {
  // Only the error_code forms: the path comes from the command line or the environment, and a
  // parent without search rights must give a message, not an exception.
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!ec) return true;
  std::error_code statusError;
  const auto status = std::filesystem::status(path, statusError);
  if (std::filesystem::is_directory(status)) return true;
  if (error)
    *error = "cannot create folder " + path + ": " +
             (std::filesystem::exists(status) ? "a file is in its place" : ec.message());
  return false;
}

bool CanWriteDirectory(const std::string& path, std::string* error) {
  // access() answers for the real user and a read-only mount; no file is left behind.
  if (::access(path.c_str(), W_OK | X_OK) == 0) return true;
  if (error) *error = "cannot write to " + path + ": " + std::strerror(errno);
  return false;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace engine
