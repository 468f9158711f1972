#pragma once
#include <string>
#include <string_view>

namespace framework {

// A type's full name as the game prints it: namespaces joined by "." ("ZelkGameLibs.InputManager").
// Engine types name themselves as written in ENGINE_OBJECT, so namespaced ones write it qualified.
inline std::string DottedTypeName(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

template <class T>
std::string FullTypeName() {
  return DottedTypeName(T::StaticType().name);
}

}  // namespace framework
