/*
 * Builds and escapes query strings: JoinQuery escapes each key and value in full, while
 * EscapeQueryText keeps the separators and existing escapes of a query that is already written.
 */
#include "framework/net/query_text.h"

#include <cctype>
#include <cstring>

#include "engine/net/url.h"

namespace framework::net {
namespace {
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Allowed as is inside a query (RFC 3986: unreserved, sub-delims, ":", "@", "/", "?").
bool StaysInQuery(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (std::isalnum(u)) return true;
  // strchr also matches the terminating zero, so a zero byte has to be ruled out separately.
  return u < 0x80 && std::strchr("-._~!$&'()*+,;=:@/?", c) != nullptr && c != '\0';
}
}  // namespace

std::string JoinQuery(const TextMap& pairs) {
  std::string out;
  for (const auto& [key, value] : pairs) {
    if (!out.empty()) out += '&';
    out += engine::url::Escape(key);
    out += '=';
    out += engine::url::Escape(value);
  }
  return out;
}

std::string WithQuery(const std::string& url, const TextMap& pairs) {
  if (pairs.empty()) return url;
  return url + "?" + JoinQuery(pairs);
}

std::string EscapeQueryText(std::string_view query) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(query.size());
  for (size_t i = 0; i < query.size(); ++i) {
    char c = query[i];
    // "%20" passes unchanged, while "%2" lacks a second hex digit and becomes "%252".
    bool escapeSequence =
        c == '%' && i + 2 < query.size() && IsHex(query[i + 1]) && IsHex(query[i + 2]);
    if (StaysInQuery(c) || escapeSequence) {
      out += c;
    } else {
      unsigned char u = static_cast<unsigned char>(c);
      // The two halves of the byte pick the digits: a space, 0x20, gives "%20".
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

}  // namespace framework::net
