#pragma once
#include <string>

namespace ZelkGameLibs {

class GameUtility {
 public:
  static constexpr const char* AssetsFolderName = "Assets";
  // Makes the folder when the path is not empty and the folder is missing.
  static void CheckDirAndCreateWhenNeeded(const std::string& folderPath);
};

}  // namespace ZelkGameLibs
