#pragma once
#include <string>
#include <string_view>

#include "framework/net/text_map.h"

namespace framework::net {

// "k=v&k2=v2" with every key and value percent-escaped, so that no value can add a pair, end
// the query or change the request. Also the body of a url-encoded form.
std::string JoinQuery(const TextMap& pairs);

// The url followed by "?" and the escaped pairs; the url alone when there are none.
std::string WithQuery(const std::string& url, const TextMap& pairs);

// A query the caller wrote itself ("a=1&b=2"): its pairs stay as written, but whatever could
// leave the query (spaces, control characters, "#", bytes beyond ASCII, a stray "%") is
// escaped.
std::string EscapeQueryText(std::string_view query);

}  // namespace framework::net
