/*
 * Turns a value into text through one branch of ToText, chosen at compile time from the decayed
 * type. The branches are tried from top to bottom, so special cases stand before the general ones
 * that would also match them.
 */
#pragma once
#include <concepts>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"

namespace framework {

// A value as the game prints it: booleans as "True"/"False", numbers in their shortest exact
// form, objects by their name and type, anything streamable through its operator<<.
std::string NumberText(double value);
std::string NumberText(float value);

template <class T>
std::string ToText(const T& value) {
  using D = std::decay_t<T>;
  // bool and char are integral types too; below the integral branch they would print as numbers,
  // true as "1".
  if constexpr (std::is_same_v<D, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_array_v<T>) {
    return std::string(value);
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    return value ? std::string(value) : std::string();
  } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<D, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_integral_v<D>) {
    return std::to_string(value);
  } else if constexpr (std::is_enum_v<D>) {
    // An enumeration prints its underlying number, not a member name.
    return std::to_string(static_cast<std::underlying_type_t<D>>(value));
  } else if constexpr (std::is_floating_point_v<D>) {
    return NumberText(value);
  } else if constexpr (std::is_pointer_v<D> &&
                       std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
    // A null object pointer gives an empty text and is not dereferenced.
    return value ? value->ToString() : std::string();
  } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
    return std::string();
  } else {
    // A type that reaches this point without an operator<< fails to compile.
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

}  // namespace framework
