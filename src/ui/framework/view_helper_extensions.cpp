/*
 * Looks up children and parses integers for screen code, logging a failure and returning null or
 * zero in place of throwing.
 */
#include "ui/framework/view_helper_extensions.h"

#include <charconv>
#include <limits>

#include "framework/core/dbg_manager.h"

namespace ViewHelper {
namespace {
template <class N>
N Parse(const std::string& value) {
  // Decimal with optional surrounding blanks and a leading sign, as the platform reads it.
  size_t first = value.find_first_not_of(" \t\r\n");
  size_t last = value.find_last_not_of(" \t\r\n");
  if (first != std::string::npos) {
    const char* begin = value.data() + first;
    const char* end = value.data() + last + 1;
    // from_chars does not accept a plus sign, so it is skipped here. In "+-5" it is kept, which
    // makes the text fail as malformed.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
    N out{};
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // All the trimmed text must be used up: "12a" fails at the letter. Out-of-range numbers fail
    // too, as does "-1" for the unsigned type.
    if (ec == std::errc() && ptr == end) return out;
  }
  DbgManager::LogError("Input string was not in a correct format: \"" + value + "\"");
  return N{};
}
}  // namespace

int32_t Extensions::ToInt32(const std::string& value) { return Parse<int32_t>(value); }
uint32_t Extensions::ToUInt32(const std::string& value) { return Parse<uint32_t>(value); }

engine::GameObject* Extensions::F(engine::GameObject* obj, const std::string& path) {
  // A missing object becomes a null transform, so the overload below does the logging for both.
  return F(engine::IsAlive(obj) ? obj->transform() : nullptr, path);
}

engine::GameObject* Extensions::F(engine::Transform* transform, const std::string& path) {
  engine::Transform* child = engine::IsAlive(transform) ? transform->Find(path) : nullptr;
  if (!child) {
    DbgManager::LogError(path);
    return nullptr;
  }
  return child->gameObject();
}

}  // namespace ViewHelper
