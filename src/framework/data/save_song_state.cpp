/*
 * Adds a song map to the four maps of Save_Base, in the same JSON object. Reading runs the base
 * first, and both steps add to one `skipped` list.
 */
#include "framework/data/save_song_state.h"

#include "framework/data/song_state_json.h"

using framework::save_json::Json;

std::string Save_SongState::ToJson() const {
  Json out = Json::object();
  // Adding more keys to `out` can move its members and leave this reference dangling, so the songs
  // are filled in before WriteMaps runs.
  Json& songs = out["SongStateDic"] = Json::object();
  for (const auto& [name, state] : SongStateDic)
    songs[name] = state ? framework::save_json::SongStateToJson(*state) : Json(nullptr);
  WriteMaps(out);
  return framework::save_json::Dump(out);
}

bool Save_SongState::KeyExists(std::string_view key) const {
  return Save_Base::KeyExists(key) || SongStateDic.ContainsKey(key);
}

void Save_SongState::ReadJson(const Json& object, std::vector<std::string>& skipped) {
  Save_Base::ReadJson(object, skipped);
  auto it = object.find("SongStateDic");
  if (it == object.end()) return;
  if (!it->is_object()) {
    skipped.push_back("SongStateDic (" + framework::save_json::KindOf(*it) + ")");
    return;
  }
  // Cleared only after the kind check, so a missing or wrong member leaves the present songs in
  // place.
  SongStateDic.clear();
  for (const auto& [name, value] : it->items()) {
    if (value.is_null()) {
      // A null song keeps its name in the map, and ToJson writes it as null again.
      SongStateDic.insert_or_assign(name, nullptr);
      continue;
    }
    if (!value.is_object()) {
      skipped.push_back("SongStateDic." + name + " (" + framework::save_json::KindOf(value) + ")");
      continue;
    }
    // A new object for each song: members the JSON lacks keep their initial values, and states
    // handed out earlier are not changed by a read.
    auto state = std::make_shared<SongState>();
    framework::save_json::SongStateFromJson(value, *state, "SongStateDic." + name, skipped);
    SongStateDic.insert_or_assign(name, std::move(state));
  }
}

void Save_SongState::SetSongState(const std::string& name, std::shared_ptr<SongState> state) {
  SongStateDic.insert_or_assign(name, std::move(state));
}

std::shared_ptr<SongState> Save_SongState::GetSongState(std::string_view name) const {
  const auto* state = SongStateDic.Find(name);
  return state ? *state : nullptr;
}
