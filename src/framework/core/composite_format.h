#pragma once
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/text_conversion.h"

namespace framework {

// Thrown for a malformed format text or a hole without an argument.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a composite format: its text, and its number when it is one, so that
// numeric format strings ("{0:F2}", "{1:D3}", "{0:N0}", "{0:X}") can apply.
struct FormatArg {
  std::string text;
  std::optional<double> number;
  bool integral = false;

  template <class T>
  static FormatArg Of(const T& value) {
    using D = std::decay_t<T>;
    FormatArg arg{ToText(value), std::nullopt, false};
    if constexpr (std::is_arithmetic_v<D> && !std::is_same_v<D, bool> && !std::is_same_v<D, char>) {
      arg.number = static_cast<double>(value);
      arg.integral = std::is_integral_v<D>;
    }
    return arg;
  }
};

// The composite format the game's logs use: "{index[,alignment][:format]}" holes, "{{" and
// "}}" for braces.
std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
  std::vector<FormatArg> list{FormatArg::Of(args)...};
  return CompositeFormat(format, list);
}

}  // namespace framework
