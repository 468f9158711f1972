/*
 * Wraps file access in calls that report failure by return value or log entry; the filesystem
 * queries use the error_code forms, which do not throw for system errors. Text goes through the
 * engine's whole-file helpers and carries a byte-order mark on disk that callers do not see. Raw
 * bytes go through ReadBytes, which also serves the existence checks.
 */
#include "framework/tasks/game_tools_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/app/application.h"
#include "engine/app/file_io.h"
#include "engine/core/log.h"
#include "framework/core/composite_format.h"
#include "framework/core/dbg_manager.h"

namespace fs = std::filesystem;

namespace framework {
namespace {
constexpr char kBom[] = "\xEF\xBB\xBF";

// Gives false with `error` filled when the path is missing, is a folder or cannot be read. An
// empty file is a success with no bytes.
bool ReadBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = "Cannot find file: " + path;
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot open file: " + path;
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "Read failed: " + path;
    return false;
  }
  return true;
}
}  // namespace

std::string GameToolsFiles::FileRead(const std::string& path) {
  std::error_code ec;
  // A missing file gives "" without a log entry; only a failed read of an existing one is logged.
  if (!fs::exists(path, ec)) return {};
  std::string error;
  auto text = engine::ReadWholeFile(path, &error);
  if (!text) {
    engine::Log::Error("FileRead: " + error);
    return {};
  }
  // Searching backwards from position 0 matches at the very start or not at all, so a mark further
  // in stays.
  if (text->rfind(kBom, 0) == 0) text->erase(0, 3);
  return *text;
}

void GameToolsFiles::FileWrite(const std::string& path, const std::string& data) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  // A bare file name has no parent to make. The error code is not looked at here, since a folder
  // that could not be made shows up as a failed write.
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::string error;
  if (!engine::WriteFileAtomic(path, std::string(kBom) + data, &error))
    engine::Log::Error("FileWrite: " + error);
}

void GameToolsFiles::File_CreateDirectory(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return;
  fs::create_directories(path, ec);
  if (ec) engine::Log::Error("File_CreateDirectory: " + path + ": " + ec.message());
}

bool GameToolsFiles::File_ExistsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void GameToolsFiles::File_DeleteDirectory(const std::string& path) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return;
  // Not recursive: a folder with content stays, and the failure is logged.
  fs::remove(path, ec);
  if (ec) engine::Log::Error("File_DeleteDirectory: " + path + ": " + ec.message());
}

void GameToolsFiles::File_Delete(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return;
  // Removing a missing file sets no error, so deleting twice is silent.
  fs::remove(path, ec);
  if (ec) engine::Log::Error("File_Delete: " + path + ": " + ec.message());
}

bool GameToolsFiles::ExistsFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  // Reads the whole file to answer, so true means readable and the cost grows with its size.
  return ExistsFile(path, bytes);
}

bool GameToolsFiles::ExistsFile(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::string error;
  if (engine::Application::platform() != engine::RuntimePlatform::Android)
    return ReadBytes(path, bytes, error);
  // On Android packaged files are read as file:// addresses.
  std::string url = path.find("file://") == std::string::npos ? "file://" + path : path;
  std::string local = url.substr(url.find("file://") + 7);
  if (ReadBytes(local, bytes, error)) return true;
  bytes.clear();
  DbgManager::LE(framework::Format("路径:{0}错误:", url) + error);
  return false;
}

int64_t GameToolsFiles::GetFileSize(const std::string& _file) {
  std::error_code ec;
  std::string error = "not a file";
  if (fs::is_regular_file(_file, ec)) {
    const std::uintmax_t size = fs::file_size(_file, ec);
    if (!ec) return static_cast<int64_t>(size);
  }
  // A system error replaces the default text; a folder raises none and is reported as "not a
  // file".
  if (ec) error = ec.message();
  engine::Log::Error("GetFileSize: " + _file + ": " + error);
  return -1;
}

}  // namespace framework
