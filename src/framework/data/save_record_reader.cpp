/*
 * Parses a save text and separates two outcomes: no record gives nullopt, while broken text or
 * another JSON kind throws.
 */
#include "framework/data/save_record_reader.h"

namespace framework {

std::optional<save_json::Json> ParseSaveObject(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text has to be caught here, since the parser would report it as a syntax error.
  if (first == std::string_view::npos) return std::nullopt;
  save_json::Json j;
  try {
    j = save_json::Json::parse(text.begin(), text.end());
  } catch (const save_json::Json::exception& e) {  // parse errors, and numbers out of range
    throw SaveFormatError(std::string("not JSON: ") + e.what());
  }
  if (j.is_null()) return std::nullopt;
  if (!j.is_object()) throw SaveFormatError("not a JSON object but " + save_json::KindOf(j));
  return j;
}

}  // namespace framework
