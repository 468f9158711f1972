#pragma once
#include <string>
#include <string_view>

namespace engine {

// Resource paths are "/"-separated, relative to the Resources folder, without extension.
// They may not leave that folder: no "..", ".", empty segments, backslashes or absolute paths.
// Returns "" when the path is acceptable, otherwise why it is not.
std::string ResourcePathProblem(std::string_view path, bool allowEmpty = false);

// "Ui/Icons/coin" -> "coin"
std::string_view ResourceFileName(std::string_view path);

}  // namespace engine
