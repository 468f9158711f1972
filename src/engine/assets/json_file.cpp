/*
 * Loads a text file and parses it as JSON, turning an unreadable file or bad syntax into a log
 * line and an empty result, so parse errors do not reach callers as exceptions.
 */
#include "engine/assets/json_file.h"

#include "engine/app/file_io.h"
#include "engine/core/log.h"

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::string& fullPath, const std::string& what) {
  std::string error;
  auto text = ReadWholeFile(fullPath, &error);
  if (!text) {
    Log::Error(what + ": " + error);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(*text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::exception& e) {
    Log::Error(what + " " + fullPath + " is not valid JSON: " + e.what());
    return std::nullopt;
  }
}

}  // namespace engine
