#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace framework {

// File helpers of the toolbox. Reads and writes log their failures and carry on.
class GameToolsFiles {
 public:
  // The file's text (a leading byte-order mark dropped); "" when it is missing or unreadable.
  static std::string FileRead(const std::string& path);
  // Replaces the file with `data` as UTF-8 with a byte-order mark, making its folder; the
  // old content survives a failed write.
  static void FileWrite(const std::string& path, const std::string& data);
  static void File_CreateDirectory(const std::string& path);
  static bool File_ExistsDirectory(const std::string& path);
  // Removes an empty folder only.
  static void File_DeleteDirectory(const std::string& path);
  static void File_Delete(const std::string& path);
  static bool ExistsFile(const std::string& path);
  static bool ExistsFile(const std::string& path, std::vector<uint8_t>& bytes);
  // -1, logged, when the path is no readable file.
  static int64_t GetFileSize(const std::string& _file);
};

}  // namespace framework
