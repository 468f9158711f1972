/*
 * Translates between enum names and values by linear search over a table, so the first matching
 * entry wins when names or values repeat.
 */
#include "engine/core/enum_names.h"

#include <cctype>

namespace engine {

static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower needs a value in the unsigned char range, so the casts keep negative chars valid.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::optional<int> EnumValueOf(std::span<const EnumEntry> names, std::string_view name,
                               bool ignoreCase) {
  for (auto& e : names)
    if (ignoreCase ? EqualsIgnoreCase(e.name, name) : e.name == name) return e.value;
  return std::nullopt;
}

// A value with no entry comes back as decimal text: with only 0 and 1 listed, 7 gives "7".
std::string EnumNameOf(std::span<const EnumEntry> names, int value) {
  for (auto& e : names)
    if (e.value == value) return std::string(e.name);
  return std::to_string(value);
}

}  // namespace engine
