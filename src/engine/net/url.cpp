/*
 * Takes addresses apart with plain string scanning: finding the scheme, percent-encoding and
 * decoding, mapping a file address to a path and shortening an address for logs. FileUrlToPath
 * builds on Scheme and Unescape. Malformed input is reported through an empty or null result, not
 * an exception.
 */
#include "engine/net/url.h"

#include <cctype>

namespace engine::url {
namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string Scheme(std::string_view address) {
  size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  if (!std::isalpha(static_cast<unsigned char>(address[0]))) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

std::string Escape(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, because a negative char would break both isalnum and the table index. The byte
    // 0xE9 gives indexes 14 and 9, so "%E9".
    unsigned char c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Two more characters must follow the percent sign: "%41" passes with 2 < 3, "%4" fails.
    if (i + 2 >= text.size()) return std::nullopt;
    int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::optional<std::string> FileUrlToPath(std::string_view address, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (Scheme(address) != "file") return fail("not a file:// address");
  // Skips "file:", which the scheme check has just proved to be there.
  std::string_view rest = address.substr(5);
  if (rest.substr(0, 2) != "//") return fail("a file address must start with file://");
  rest.remove_prefix(2);
  size_t slash = rest.find('/');
  std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost")
    return fail("file addresses on another host are not supported");
  if (slash == std::string_view::npos) return fail("the file address has no path");
  std::string_view path = rest.substr(slash);
  // Cut before decoding, so an escaped "%3F" or "%23" remains part of the file name.
  path = path.substr(0, path.find_first_of("?#"));
  auto decoded = Unescape(path);
  if (!decoded) return fail("the file address has a malformed %-escape");
  // "%00" decodes to a NUL, where system calls taking C strings would end the path early.
  if (decoded->find('\0') != std::string::npos) return fail("the file address contains a NUL");
  return decoded;
}

std::string ForLog(std::string_view address) {
  std::string_view a = address.substr(0, address.find_first_of("?#"));
  size_t start = a.find("://");
  if (start == std::string_view::npos) return std::string(a);
  start += 3;
  size_t hostEnd = a.find('/', start);
  std::string_view authority =
      a.substr(start, hostEnd == std::string_view::npos ? a.npos : hostEnd - start);
  // The last '@' ends the user info, so one inside a password does not leave part of it behind.
  size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(a);
  return std::string(a.substr(0, start)) + std::string(authority.substr(at + 1)) +
         (hostEnd == std::string_view::npos ? std::string() : std::string(a.substr(hostEnd)));
}

}  // namespace engine::url
