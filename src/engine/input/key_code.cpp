/*
 * Converts key codes to and from names through the enum name table, and maps mouse key codes to
 * button numbers.
 */
#include "engine/input/key_code.h"

namespace engine {

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  auto value = EnumValueOf(EnumNames<KeyCode>(), name, true);
  if (!value) return std::nullopt;
  return static_cast<KeyCode>(*value);
}

std::string KeyCodeName(KeyCode key) {
  return EnumNameOf(EnumNames<KeyCode>(), static_cast<int>(key));
}

// Needs the three mouse codes to be consecutive: Mouse0 + 2 gives 2, and codes outside the three
// give -1.
int MouseButtonOf(KeyCode key) {
  int v = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
  return v >= 0 && v <= 2 ? v : -1;
}

}  // namespace engine
