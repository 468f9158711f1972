// The localization table reader on any text: it may raise its own error, nothing else, and
// never crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/localization_format.h"

namespace loc = framework::localization;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = loc::LoadCSVLine(text);
  for (const std::string& line : lines) {
    if (line.empty()) std::abort();  // an empty line ends the table
    try {
      if (loc::ToLine(line).empty()) std::abort();
    } catch (const loc::LocalizationError&) {
    }
    try {
      loc::GetHandleData(line);
    } catch (const loc::LocalizationError&) {
    }
  }
  try {
    loc::ParseLanguageList(text);
  } catch (const loc::LocalizationError&) {
  }
  // The first half as the key list, the rest as a language table.
  std::vector<std::string> keys = loc::LoadCSVLine(text.substr(0, size / 2));
  try {
    loc::BuildTextTable(keys, text.substr(size / 2), "fuzz");
  } catch (const loc::LocalizationError&) {
  }
  return 0;
}
