#pragma once
#include <string>
#include <vector>

#include "framework/data/save_json_values.h"
#include "progression/songs/song_state.h"

namespace framework::save_json {

// Every member, download state first: "downloading", "allSize", "downloadSize", "downError"
// (string or null), then "has", "bestScore", "maxCombo", "Completion", "cupCount", "adCount",
// "ulLv".
Json SongStateToJson(const SongState& state);

// Takes the members the object gives, in any order; unknown members are ignored and a member
// of the wrong kind keeps its value and is named in `skipped`.
void SongStateFromJson(const Json& object, SongState& state, const std::string& where,
                       std::vector<std::string>& skipped);

}  // namespace framework::save_json
