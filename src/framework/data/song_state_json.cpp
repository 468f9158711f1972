/*
 * Writes a SongState as a JSON object and reads it back by member name. Both functions must use
 * the same names: one known only to the writer would be dropped on reading without a report.
 */
#include "framework/data/song_state_json.h"

namespace framework::save_json {

Json SongStateToJson(const SongState& state) {
  Json j = Json::object();
  j["downloading"] = state.downloading;
  j["allSize"] = state.allSize;
  j["downloadSize"] = state.downloadSize;
  j["downError"] = state.downError ? Json(*state.downError) : Json(nullptr);
  j["has"] = state.has;
  j["bestScore"] = FloatToJson(state.bestScore);
  j["maxCombo"] = state.maxCombo;
  j["Completion"] = FloatToJson(state.Completion);
  j["cupCount"] = state.cupCount;
  j["adCount"] = state.adCount;
  j["ulLv"] = state.ulLv;
  return j;
}

void SongStateFromJson(const Json& object, SongState& state, const std::string& where,
                       std::vector<std::string>& skipped) {
  for (const auto& [name, value] : object.items()) {
    // Stays true when no branch matches, which is how unknown members pass without an entry in
    // `skipped`.
    bool ok = true;
    if (name == "downloading") ok = ReadBool(value, state.downloading);
    else if (name == "allSize") ok = ReadInt(value, state.allSize);
    else if (name == "downloadSize") ok = ReadInt(value, state.downloadSize);
    else if (name == "downError") {
      // Read into a local first, so a value of the wrong kind leaves the old error text in place.
      // The assignment inside the condition also sets `ok` for the report below.
      std::string text;
      if (value.is_null()) state.downError.reset();
      else if ((ok = ReadString(value, text))) state.downError = std::move(text);
    } else if (name == "has") ok = ReadBool(value, state.has);
    else if (name == "bestScore") ok = ReadFloat(value, state.bestScore);
    else if (name == "maxCombo") ok = ReadInt(value, state.maxCombo);
    else if (name == "Completion") ok = ReadFloat(value, state.Completion);
    else if (name == "cupCount") ok = ReadInt(value, state.cupCount);
    else if (name == "adCount") ok = ReadInt(value, state.adCount);
    else if (name == "ulLv") ok = ReadInt(value, state.ulLv);
    // With `where` "SongStateDic.a", a text for maxCombo gives "SongStateDic.a.maxCombo (string)".
    // An integer beyond 32 bits is reported too, as "(number)".
    if (!ok) skipped.push_back(where + "." + name + " (" + KindOf(value) + ")");
  }
}

}  // namespace framework::save_json
