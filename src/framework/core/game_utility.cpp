/*
 * Creates a folder path on demand and logs a failure instead of throwing it.
 */
#include "framework/core/game_utility.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace ZelkGameLibs {

void GameUtility::CheckDirAndCreateWhenNeeded(const std::string& folderPath) {
  if (folderPath.empty()) return;
  std::error_code ec;
  if (std::filesystem::exists(folderPath, ec)) return;
  // Makes missing parents too, and overwrites ec, so an error from exists is not reported.
  std::filesystem::create_directories(folderPath, ec);
  if (ec) engine::Log::Error("CheckDirAndCreateWhenNeeded: " + folderPath + ": " + ec.message());
}

}  // namespace ZelkGameLibs
