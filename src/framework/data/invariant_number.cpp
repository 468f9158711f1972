/*
 * Turns text into integers, floats and booleans and numbers back into text, using std::from_chars
 * and std::to_chars so that the locale plays no part. The integer overloads with an error message
 * share SplitInteger, which yields a sign and a 64-bit magnitude that the caller checks against
 * its own range. Float and double share ParseReal, which first rebuilds the text in a form
 * from_chars accepts. Error messages quote the text as given, before trimming. ParsePlainInt
 * stands apart as a quick path with neither trimming nor a message.
 */
#include "framework/data/invariant_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Corvel::csv {
namespace {

// The range from '\t' to '\r' also covers line feed, vertical tab and form feed; std::isspace
// would depend on the locale.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimNumberSpace(std::string_view s) {
  while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only, so any other byte has to match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string NotANumber(std::string_view text) {
  return "'" + std::string(text) + "' is not a number";
}
std::string OutOfRange(std::string_view text) {
  return "'" + std::string(text) + "' is out of range";
}

// Sign and magnitude of an integer text; false when it is not one.
bool SplitInteger(std::string_view text, bool& negative, uint64_t& magnitude, std::string& error) {
  std::string_view s = TrimNumberSpace(text);
  negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Stops an empty text, a bare sign and a second sign as in "+-5" before the digits are read.
  if (s.empty() || s.front() < '0' || s.front() > '9') {
    error = NotANumber(text);
    return false;
  }
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // Tested before the check for leftover characters, so a digit run too long for 64 bits counts as
  // out of range even when letters follow it.
  if (ec == std::errc::result_out_of_range) {
    error = OutOfRange(text);
    return false;
  }
  // from_chars stops at the first non-digit, so "12a" and "1,000" are caught by the end pointer;
  // commas are accepted for real numbers only.
  if (ec != std::errc() || ptr != s.data() + s.size()) {
    error = NotANumber(text);
    return false;
  }
  return true;
}

template <class T>
bool ParseSigned(std::string_view text, T& out, std::string& error) {
  bool negative = false;
  uint64_t magnitude = 0;
  if (!SplitInteger(text, negative, magnitude, error)) return false;
  // Two's complement reaches one further below zero: for int32_t the limit is 2147483647, or
  // 2147483648 after a minus, which lets "-2147483648" through.
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
  if (magnitude > limit) {
    error = OutOfRange(text);
    return false;
  }
  // The subtraction wraps in uint64_t and the cast keeps the low bits, so magnitude 2147483648
  // becomes the int32_t minimum. Casting first and negating afterwards would overflow there.
  out = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
  return true;
}

// Invariant real-number syntax; the cleaned text (commas dropped) goes to from_chars.
template <class T>
bool ParseReal(std::string_view text, T& out, std::string& error) {
  std::string_view s = TrimNumberSpace(text);
  bool negative = false;
  std::string_view body = s;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (EqualsIgnoreCase(body, "infinity")) {
    out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return true;
  }
  // The sign is dropped here: "-nan" gives the same quiet NaN as "nan".
  if (EqualsIgnoreCase(body, "nan")) {
    out = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  std::string clean;
  clean.reserve(s.size());
  // from_chars accepts a leading minus but no plus, so only the minus is carried over.
  if (negative) clean += '-';
  size_t i = 0;
  bool digits = false;
  // Commas after the first digit are skipped without checking group lengths: "1,234.5" is cleaned
  // to "1234.5" and "1,2" to "12", while ",5" stops at once and fails for lack of digits.
  while (i < body.size()) {
    char c = body[i];
    if (c >= '0' && c <= '9') {
      clean += c;
      digits = true;
    } else if (c == ',' && digits) {
      // thousands separator: only after a digit of the integer part
    } else {
      break;
    }
    ++i;
  }
  // Digits on either side of the point are enough, so ".5" and "5." pass and "." does not.
  if (i < body.size() && body[i] == '.') {
    clean += '.';
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      clean += body[i++];
      digits = true;
    }
  }
  if (!digits) {
    error = NotANumber(text);
    return false;
  }
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) exponent += body[j++];
    size_t first = j;
    while (j < body.size() && body[j] >= '0' && body[j] <= '9') exponent += body[j++];
    // The exponent is taken only with at least one digit. For "1e+" `i` stays on the 'e', and the
    // end check below rejects the text.
    if (j > first) {
      clean += exponent;
      i = j;
    }
  }
  if (i != body.size()) {
    error = NotANumber(text);
    return false;
  }
  // Parsed directly as T, so the range is that of the target: "1e39" is out of range for float but
  // fine for double.
  T value{};
  auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (ec == std::errc::result_out_of_range) {
    error = OutOfRange(text);
    return false;
  }
  if (ec != std::errc() || ptr != clean.data() + clean.size()) {
    error = NotANumber(text);
    return false;
  }
  out = value;
  return true;
}

template <class T>
std::string Shortest(T value) {
  // Spelled out because to_chars would write "nan" and "inf", and ParseReal does not accept "inf".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace

bool ParseInvariant(std::string_view text, int32_t& out, std::string& error) {
  return ParseSigned(text, out, error);
}

bool ParsePlainInt(std::string_view text, int32_t& out) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Nine digits reach at most 999999999, which fits int32_t, so the loop needs no overflow check.
  // A lone "-" is empty by now and fails.
  if (text.empty() || text.size() > 9) return false;
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = negative ? -value : value;
  return true;
}

bool ParseInvariant(std::string_view text, int64_t& out, std::string& error) {
  return ParseSigned(text, out, error);
}

bool ParseInvariant(std::string_view text, uint32_t& out, std::string& error) {
  bool negative = false;
  uint64_t magnitude = 0;
  if (!SplitInteger(text, negative, magnitude, error)) return false;
  // "-0" is accepted as 0, while a minus before any other magnitude is out of range.
  if ((negative && magnitude != 0) || magnitude > std::numeric_limits<uint32_t>::max()) {
    error = OutOfRange(text);
    return false;
  }
  out = static_cast<uint32_t>(magnitude);
  return true;
}

bool ParseInvariant(std::string_view text, float& out, std::string& error) {
  return ParseReal(text, out, error);
}
bool ParseInvariant(std::string_view text, double& out, std::string& error) {
  return ParseReal(text, out, error);
}

bool ParseInvariant(std::string_view text, bool& out, std::string& error) {
  std::string_view s = TrimNumberSpace(text);
  if (EqualsIgnoreCase(s, "true")) {
    out = true;
    return true;
  }
  if (EqualsIgnoreCase(s, "false")) {
    out = false;
    return true;
  }
  error = "'" + std::string(text) + "' is not True or False";
  return false;
}

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

std::string GeneralText(float value, int digits) {
  // Keeps the same words for NaN and the infinities as ShortestText.
  if (!std::isfinite(value)) return Shortest(value);
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, digits);
  return std::string(buffer, result.ptr);
}

}  // namespace Corvel::csv
