#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/save_base.h"
#include "framework/data/save_json_values.h"

namespace framework {

// The text of a save file that is neither empty nor a JSON object.
class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The JSON object of a save text; none for a text that gives no record (empty, white space or
// null). Throws SaveFormatError for anything else that is not an object.
std::optional<save_json::Json> ParseSaveObject(std::string_view text);

// A record read from a save file's text: a new record whose maps the text names are replaced
// by the text's; null when the text gives no record. Entries of the wrong kind are left out
// and named in `skipped`.
template <class T>
std::unique_ptr<T> ReadSaveRecord(std::string_view text, std::vector<std::string>& skipped) {
  std::optional<save_json::Json> object = ParseSaveObject(text);
  if (!object) return nullptr;
  auto record = std::make_unique<T>();
  record->ReadJson(*object, skipped);
  return record;
}

}  // namespace framework
