/*
 * Expands a format text in one left-to-right pass: plain characters and doubled braces are copied,
 * and a hole is read as index, optional width and optional number format. The chosen argument goes
 * through ApplyNumberFormat and is then padded. Malformed text throws FormatError and yields no
 * partial output, while a number format that does not fit its argument falls back to the plain
 * text.
 */
#include "framework/core/composite_format.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace framework {
namespace {

// Advances the caller's position past the digits. At least one is required, so "{}" and "{ 0}"
// both throw.
int ParseDigits(std::string_view s, size_t& i) {
  size_t start = i;
  long value = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    value = value * 10 + (s[i] - '0');
    // The cap is tested per digit, which keeps both the sum and the final cast to int in range.
    if (value > 1000000) throw FormatError("Format item index or width is too large.");
    ++i;
  }
  if (i == start) throw FormatError("Input string was not in a correct format.");
  return static_cast<int>(value);
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int k = 0; k < n; ++k) {
    out += digits[static_cast<size_t>(k)];
    int left = n - k - 1;
    // A comma follows when the digits left form whole groups: in 1234567 that is after the 1 (6
    // left) and the 4 (3 left), giving 1,234,567.
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

std::string ApplyNumberFormat(const FormatArg& arg, std::string_view formatText) {
  if (!arg.number || formatText.empty()) return arg.text;
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(formatText[0])));
  std::string digitsText(formatText.substr(1));
  for (char c : digitsText)
    if (!std::isdigit(static_cast<unsigned char>(c))) return arg.text;
  // Here -1 means no usable precision. More than two digits count as that too, so F100 prints two
  // decimals; with at most 99 decimals even the largest double fits the buffer.
  int precision = digitsText.empty() || digitsText.size() > 2 ? -1 : std::stoi(digitsText);
  double v = *arg.number;
  char buffer[512];
  switch (kind) {
    case 'F': {
      std::snprintf(buffer, sizeof(buffer), "%.*f", precision < 0 ? 2 : precision, v);
      return buffer;
    }
    case 'N': {
      // Formatted without its sign so that grouping sees digits only: -1234.5 with N2 becomes
      // 1234.50, then 1,234 plus .50, then -1,234.50.
      std::snprintf(buffer, sizeof(buffer), "%.*f", precision < 0 ? 2 : precision, std::fabs(v));
      std::string text = buffer;
      size_t dot = text.find('.');
      std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
      std::string frac = dot == std::string::npos ? "" : text.substr(dot);
      return (v < 0 ? "-" : "") + GroupThousands(whole) + frac;
    }
    case 'D': {
      if (!arg.integral) return arg.text;
      long long n = static_cast<long long>(v);
      // The width counts digits and not the sign, so -7 with D3 gives -007.
      int width = precision < 0 ? 1 : precision % 100;
      std::snprintf(buffer, sizeof(buffer), "%0*lld", width, std::llabs(n));
      return (n < 0 ? "-" : "") + std::string(buffer);
    }
    case 'X': {
      if (!arg.integral) return arg.text;
      // The case of the specifier selects the case of the digits: 255 gives 00ff with x4 and 00FF
      // with X4.
      bool lower = formatText[0] == 'x';
      int width = precision < 0 ? 1 : precision % 100;
      std::snprintf(buffer, sizeof(buffer), lower ? "%0*llx" : "%0*llX", width,
                    static_cast<unsigned long long>(static_cast<long long>(v)));
      return buffer;
    }
    default:
      return arg.text;
  }
}

}  // namespace

std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      throw FormatError("Input string was not in a correct format.");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    int index = ParseDigits(format, i);
    while (i < format.size() && format[i] == ' ') ++i;
    int width = 0;
    bool leftAlign = false;
    if (i < format.size() && format[i] == ',') {
      ++i;
      while (i < format.size() && format[i] == ' ') ++i;
      if (i < format.size() && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      width = ParseDigits(format, i);
      while (i < format.size() && format[i] == ' ') ++i;
    }
    std::string formatText;
    if (i < format.size() && format[i] == ':') {
      ++i;
      // The first closing brace ends the number format, so a brace cannot be escaped inside it.
      while (i < format.size() && format[i] != '}') {
        if (format[i] == '{') throw FormatError("Input string was not in a correct format.");
        formatText += format[i++];
      }
    }
    if (i >= format.size() || format[i] != '}')
      throw FormatError("Input string was not in a correct format.");
    ++i;
    if (index < 0 || static_cast<size_t>(index) >= args.size())
      throw FormatError("Index (zero based) must be greater than or equal to zero and less than "
                        "the size of the argument list.");
    std::string text = ApplyNumberFormat(args[static_cast<size_t>(index)], formatText);
    // Width is a minimum and never cuts text. For "ab", {0,5} puts three spaces before it and
    // {0,-5} three after.
    if (static_cast<int>(text.size()) < width) {
      std::string pad(static_cast<size_t>(width) - text.size(), ' ');
      text = leftAlign ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

}  // namespace framework
