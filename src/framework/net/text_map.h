#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace framework::net {

// Named text values (query pairs, form fields, part name to file path), kept in the order
// given: that is the order they are sent in.
using TextMap = std::vector<std::pair<std::string, std::string>>;
// Part name to file content.
using BytesMap = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

}  // namespace framework::net
