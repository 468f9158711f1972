#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Small URL helpers shared by the web request and the audio decoder.
namespace url {

// The scheme in lower case ("http", "file"), or empty when `address` has none (a plain path).
std::string Scheme(std::string_view address);

// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
std::string Escape(std::string_view text);
// Decodes %XX sequences; null when a sequence is malformed. '+' is kept as is.
std::optional<std::string> Unescape(std::string_view text);

// The local path of a "file://" address ("file:///abs/path" or "file://localhost/abs/path"),
// or null with `error` set for a remote host or a malformed address.
std::optional<std::string> FileUrlToPath(std::string_view address, std::string* error = nullptr);

// The address without user info, query or fragment: what is safe to write to a log.
std::string ForLog(std::string_view address);

}  // namespace url
}  // namespace engine
