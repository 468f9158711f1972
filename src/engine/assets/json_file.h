#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Reads and parses a JSON file of the content pack; on failure logs "<what> <path>: why"
// (with the parser's position) and returns nothing.
std::optional<nlohmann::json> ReadJsonFile(const std::string& fullPath, const std::string& what);

}  // namespace engine
