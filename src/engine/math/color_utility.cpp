/*
 * Parses html-style colour text and writes colours back as hex. Parsing takes one of two paths by
 * the first character: without '#' the whole text must match a table name, with '#' it is read as
 * hex digits whose count selects the layout. Both paths build byte channels and assign the output
 * only on success. Formatting goes through Color32, so HDR values are cut to the byte range.
 */
#include "engine/math/color_utility.h"

#include <cctype>
#include <cstdio>

#include "engine/math/color32.h"

namespace engine {
namespace {

struct NamedColor {
  std::string_view name;
  Color32 value;
};

// These follow html naming rather than the Color constants: "green" is half intensity and "lime"
// full, and "yellow" is pure, unlike Color::yellow().
constexpr NamedColor kNamed[] = {
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},
    {"blue", {0, 0, 255, 255}},      {"darkblue", {0, 0, 160, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"white", {255, 255, 255, 255}},
    {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},
    {"orange", {255, 165, 0, 255}},  {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},
    {"teal", {0, 128, 128, 255}},    {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
};

// Returns -1 for a non-hex character, which the parser uses to reject the string.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast matters because std::tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view html, Color& color) {
  if (html.empty()) return false;
  if (html[0] != '#') {
    for (const NamedColor& named : kNamed) {
      if (EqualsIgnoreCase(html, named.name)) {
        color = named.value;
        return true;
      }
    }
    return false;
  }
  std::string_view hex = html.substr(1);
  int digits[8];
  // The bound of 8 protects the array; longer strings are rejected by the length switch below.
  for (size_t i = 0; i < hex.size() && i < 8; ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return false;
  }
  // Alpha starts opaque and is overwritten only by the 4 and 8 digit forms.
  uint8_t channels[4] = {0, 0, 0, 255};
  switch (hex.size()) {
    case 3:
    case 4:  // short form: each digit doubles, "f" -> 0xff
      // Multiplying by 17 repeats the digit: "#F80" gives 255, 136, 0.
      for (size_t i = 0; i < hex.size(); ++i) channels[i] = static_cast<uint8_t>(digits[i] * 17);
      break;
    case 6:
    case 8:
      for (size_t i = 0; i < hex.size() / 2; ++i)
        channels[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
      break;
    // Other lengths, including a lone '#', are refused before `color` is written.
    default: return false;
  }
  color = Color32(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
  Color32 c = color;
  // Six digits plus the terminator fit; each channel is a byte, so it prints as exactly two
  // digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", unsigned(c.r), unsigned(c.g), unsigned(c.b));
  return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
  Color32 c = color;
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", unsigned(c.r), unsigned(c.g), unsigned(c.b),
                unsigned(c.a));
  return buf;
}

}  // namespace engine
