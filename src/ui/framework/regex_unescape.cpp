/*
 * Turns backslash escapes in UTF-8 text into the characters they stand for. RegexUnescape walks
 * the text and copies ordinary bytes; at a backslash it hands over to ReadEscape, which appends
 * the decoded text and reports how many input bytes it used. Hexadecimal and octal values pass
 * through AppendUtf8, so they are code points, not raw bytes. ReadEscape appends nothing when it
 * returns 0, and the loop depends on that to keep a malformed escape as written.
 */
#include "ui/framework/regex_unescape.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace {

// The lead byte carries the top bits and each later byte six more: 0xE9 becomes C3 A9, 0x4E2D
// becomes E4 B8 AD. Surrogates and values above 0x10FFFF are not checked here; ReadEscape keeps
// both out.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// `digits` hexadecimal digits at `at`.
std::optional<uint32_t> Hex(std::string_view text, size_t at, size_t digits) {
  // Refusing a short tail first keeps the indexing below inside the text.
  if (at + digits > text.size()) return std::nullopt;
  uint32_t value = 0;
  for (size_t i = at; i < at + digits; ++i) {
    char c = text[i];
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(c) - 'a' + 10);
  }
  return value;
}

bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// One escape after the backslash at `i`: its text and the length it takes (0: not valid).
size_t ReadEscape(std::string_view text, size_t i, std::string& out) {
  if (i + 1 >= text.size()) return 0;
  const char c = text[i + 1];
  switch (c) {
    case 'a':
      out += '\a';
      return 2;
    case 'b':
      out += '\b';
      return 2;
    case 'e':
      out += '\x1B';
      return 2;
    case 'f':
      out += '\f';
      return 2;
    case 'n':
      out += '\n';
      return 2;
    case 'r':
      out += '\r';
      return 2;
    case 't':
      out += '\t';
      return 2;
    case 'v':
      out += '\v';
      return 2;
    case 'x': {
      auto v = Hex(text, i + 2, 2);
      if (!v) return 0;
      AppendUtf8(out, *v);
      return 4;
    }
    case 'u': {
      auto v = Hex(text, i + 2, 4);
      if (!v) return 0;
      if (IsHighSurrogate(*v)) {
        if (i + 7 < text.size() && text[i + 6] == '\\' && text[i + 7] == 'u')
          if (auto low = Hex(text, i + 8, 4); low && IsLowSurrogate(*low)) {
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The 12 covers
            // both six-byte escapes.
            AppendUtf8(out, 0x10000 + ((*v - 0xD800) << 10) + (*low - 0xDC00));
            return 12;
          }
        return 0;
      }
      if (IsLowSurrogate(*v)) return 0;
      AppendUtf8(out, *v);
      return 6;
    }
    case 'c': {
      if (i + 2 >= text.size()) return 0;
      char ch = text[i + 2];
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      if (ch < '@' || ch > '_') return 0;
      // '@' to '_' map to 0 to 31, so \cJ and \cj both give 10, a line feed.
      out += static_cast<char>(ch - '@');
      return 3;
    }
    default:
      break;
  }
  if (c >= '0' && c <= '7') {
    uint32_t value = 0;
    size_t n = 0;
    while (n < 3 && i + 1 + n < text.size() && text[i + 1 + n] >= '0' && text[i + 1 + n] <= '7') {
      value = value * 8 + static_cast<uint32_t>(text[i + 1 + n] - '0');
      ++n;
    }
    // Three octal digits can reach 511, so the mask keeps the low eight bits: \777 gives 255,
    // while \101 gives 65, 'A'.
    AppendUtf8(out, value & 0xFF);
    return 1 + n;
  }
  const auto byte = static_cast<unsigned char>(c);
  // Word characters (letters, digits, '_', and any non-ASCII character) are no escapes.
  if (byte >= 0x80 || std::isalnum(byte) || c == '_') return 0;
  out += c;
  return 2;
}

}  // namespace

std::string RegexUnescape(std::string_view text) {
  std::string out;
  // An escape never decodes to more bytes than it takes up, so this capacity is enough.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '\\') {
      out += text[i++];
      continue;
    }
    const size_t taken = ReadEscape(text, i, out);
    if (taken == 0) {
      out += '\\';  // not a valid escape: kept as written
      // Only the backslash is passed, so in \q the q is then copied as ordinary text.
      ++i;
    } else {
      i += taken;
    }
  }
  return out;
}
