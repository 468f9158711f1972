#pragma once
#include <string>
#include <string_view>

namespace framework::net {

// The bytes as UTF-8 text: each byte that does not start a well-formed sequence becomes
// U+FFFD, so an answer in another encoding never yields invalid text.
std::string DecodeUtf8(std::string_view bytes);

}  // namespace framework::net
