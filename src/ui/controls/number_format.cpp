/*
 * Turns a float into text by a short format string. FormatNumber settles NaN, infinity and the
 * shortest form itself, sends F, N and P formats to Standard and treats the rest as a picture.
 * Both paths get their digits from FixedDigits, which does the rounding, and Signed adds the
 * minus. A format that does not parse yields nullopt, not partial text.
 */
#include "ui/controls/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

namespace {

// Checked before FixedDigits is called: a float times 100 has at most 41 integer digits, so with
// the point and 119 decimals the print fits its 512 bytes.
constexpr int kMaxDecimals = 99;

std::string Grouped(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes where a multiple of three digits is left: 1234567 gets one with 6 left and one
    // with 3 left, giving 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// |value| with `decimals` decimals, midpoints away from zero; integer and fraction digits.
std::pair<std::string, std::string> FixedDigits(double value, int decimals) {
  // Far more digits than kept, so the first dropped one is exact and not itself rounded.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 20, std::fabs(value));
  const std::string printed(buffer);
  const std::size_t dot = printed.find('.');
  std::string digits =
      printed.substr(0, dot) + printed.substr(dot + 1, static_cast<std::size_t>(decimals));
  if (printed[dot + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    // The carry runs left over nines: 99.5 with 0 decimals has the digits 99, which become 00 and
    // gain a leading 1 for 100.
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }
  // Counted from the right, since a carry may have lengthened the integer part.
  const std::size_t intLength = digits.size() - static_cast<std::size_t>(decimals);
  return {digits.substr(0, intLength), digits.substr(intLength)};
}

std::string Signed(double value, const std::string& body) {
  // A result of zero shows no sign.
  const bool anyDigit = body.find_first_of("123456789") != std::string::npos;
  return value < 0 && anyDigit ? "-" + body : body;
}

std::string Standard(double value, int decimals, bool group) {
  auto [whole, fraction] = FixedDigits(value, decimals);
  std::string body = group ? Grouped(whole) : whole;
  if (decimals > 0) body += "." + fraction;
  return Signed(value, body);
}

std::optional<std::string> Picture(double value, const std::string& format) {
  bool percent = false, group = false, afterDot = false;
  int minWhole = 0, minFraction = 0, maxFraction = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '%' && i + 1 == format.size()) {
      percent = true;
    } else if (c == '.' && !afterDot) {
      afterDot = true;
    } else if (c == ',' && !afterDot) {
      group = true;
    } else if (c == '0' || c == '#') {
      if (afterDot) {
        ++maxFraction;
        // The last 0 sets the minimum, so "0.0#0" keeps three decimals.
        if (c == '0') minFraction = maxFraction;
      } else if (c == '0') {
        ++minWhole;
      }
    } else {
      return std::nullopt;
    }
  }
  if (maxFraction > kMaxDecimals) return std::nullopt;
  if (percent) value *= 100;
  auto [whole, fraction] = FixedDigits(value, maxFraction);
  while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0')
    fraction.pop_back();
  // Without a 0 before the point the lone zero goes: 0.5 in "#.##" shows as .5.
  if (whole == "0" && minWhole == 0) whole.clear();
  while (static_cast<int>(whole.size()) < minWhole) whole.insert(whole.begin(), '0');
  // Padding comes before grouping, so 12 in "0,000" becomes 0012 and then 0,012.
  std::string body = group ? Grouped(whole) : whole;
  if (!fraction.empty()) body += "." + fraction;
  if (body.empty()) body = "0";
  return Signed(value, body) + (percent ? "%" : "");
}

}  // namespace

std::optional<std::string> FormatNumber(float value, const std::string& format) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const double exact = value;
  if (format.empty() || format == "G" || format == "g") {
    char buffer[64];
    // Converted as a float, not through exact, so 0.1f gives 0.1 and not the longer digits of its
    // double.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  }
  const char kind = format[0];
  if (std::string_view("FfNnPp").find(kind) != std::string_view::npos) {
    int decimals = 2;
    if (format.size() > 1) {
      const char* end = format.data() + format.size();
      auto [stop, error] = std::from_chars(format.data() + 1, end, decimals);
      if (error != std::errc() || stop != end || decimals < 0 || decimals > kMaxDecimals)
        return std::nullopt;
    }
    // 0.25 with "P0" gives "25 %" with a space, whereas the picture "0%" gives "25%".
    if (kind == 'P' || kind == 'p') return Standard(exact * 100, decimals, true) + " %";
    return Standard(exact, decimals, kind == 'N' || kind == 'n');
  }
  return Picture(exact, format);
}
