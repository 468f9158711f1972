/*
 * Checks resource paths and cuts out their last segment, working on the text alone without
 * touching the disk.
 */
#include "engine/assets/resource_path.h"

namespace engine {

std::string ResourcePathProblem(std::string_view path, bool allowEmpty) {
  if (path.empty()) return allowEmpty ? "" : "the path is empty";
  if (path.front() == '/') return "absolute paths are not allowed";
  if (path.find('\\') != std::string_view::npos) return "use '/' to separate folders";
  if (path.find('\0') != std::string_view::npos) return "the path contains a NUL byte";
  if (path.size() >= 2 && path[1] == ':') return "absolute paths are not allowed";
  size_t start = 0;
  // The <= lets a trailing slash be caught: for "Ui/" start becomes 3, equal to the size, and the
  // segment there is empty. After a good last segment start is size + 1, which ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty()) return "the path has an empty folder name";
    if (seg == "..") return "'..' is not allowed: paths stay inside Resources";
    if (seg == ".") return "'.' is not allowed in resource paths";
    start = end + 1;
  }
  return "";
}

std::string_view ResourceFileName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
