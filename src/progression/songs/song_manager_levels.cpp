#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "progression/songs/song_manager.h"
#include "progression/songs/song_manager_state.h"
#include "run/v11/game_setting_v11.h"

using songs_detail::Statics;

namespace {
// The boss songs, then the owned shop songs at their unlock levels, sorted by level.
void CollectSpecialEntries() {
  auto& s = Statics();
  s.tempSongs.clear();
  if (GameSetting_V11* rules = GameSetting_V11::Instance()) {
    const size_t count = std::min(rules->bossLevel.size(), rules->bossLevelSong.size());
    if (count < rules->bossLevel.size())
      engine::Log::Error(
          "SongManager: more boss levels than boss songs; the extra levels are left out");
    for (size_t i = 0; i < count; ++i)
      s.tempSongs.emplace_back(rules->bossLevel[i], rules->bossLevelSong[i].name);
  }
  for (const std::string& name : s.shopSongs) {
    SongManager::SongItemPtr row = SongManager::GetSongItem(name);
    if (!row) continue;
    std::shared_ptr<SongState> state = SongManager::GetSongState(row);
    if (state->has) s.tempSongs.emplace_back(state->ulLv, name);
  }
  std::stable_sort(s.tempSongs.begin(), s.tempSongs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}
// The special entry that goes in at this level, marked placed: the first unplaced one of
// exactly this level, else the first one left over from a lower level; null when none.
const std::pair<int, std::string>* NextEntry(
    const std::vector<std::pair<int, std::string>>& entries, std::vector<bool>& placed, int level) {
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < entries.size(); ++i) {
      const int wanted = entries[i].first;
      if (placed[i] || (pass == 0 ? wanted != level : (wanted < 1 || wanted >= level))) continue;
      placed[i] = true;
      return &entries[i];
    }
  return nullptr;
}
}  // namespace

void SongManager::UpdateLevelList() {
  auto& s = Statics();
  auto& table = s.levelAndSongItem.emplace();
  CollectSpecialEntries();
  s.tempSongNames = s.normalSongs;
  std::vector<std::string>& cycle = s.tempSongNames;

  std::vector<bool> placed(s.tempSongs.size(), false);
  size_t position = 0;
  bool reportedEmpty = false;
  auto next = [&]() -> const std::string& {
    const std::string& name = cycle[position];
    position = (position + 1) % cycle.size();
    return name;
  };
  for (int level = 1; level <= s.maxLevel; ++level) {
    // An entry of exactly this level goes in first, so boss songs keep their levels. An
    // entry whose level an earlier one took joins at the next level that no entry claims, so
    // that an owned song is never lost from the cycle. An entry without a level (unlocked for
    // none) joins no level; one above the last level is never reached.
    if (const std::pair<int, std::string>* entry = NextEntry(s.tempSongs, placed, level)) {
      if (entry->first < level)
        engine::Log::Warning("SongManager: level " + std::to_string(entry->first) +
                             " is taken; \"" + entry->second + "\" joins at level " +
                             std::to_string(level));
      cycle.insert(cycle.begin() + static_cast<std::ptrdiff_t>(position), entry->second);
    }
    if (cycle.empty()) {
      if (!reportedEmpty) engine::Log::Error("SongManager: no plain songs; the levels get no song");
      reportedEmpty = true;
      continue;
    }
    std::string name = next();
    SongItemPtr row = GetSongItem(name);
    if (!row) {
      engine::Log::Error("找不到该歌曲:" + name);
      continue;
    }
    // A hidden row gives its level to the next displayed name; a full turn finds none.
    for (size_t tries = 0; row && !row->display; ++tries) {
      if (tries == cycle.size()) {
        engine::Log::Error("SongManager: no displayed song for level " + std::to_string(level));
        row = nullptr;
        break;
      }
      name = next();
      SongItemPtr substitute = GetSongItem(name);
      if (!substitute) {
        engine::Log::Error("找不到该歌曲:" + name);
        continue;
      }
      row = substitute;
      row->inTrackList = true;
    }
    if (row) table[level] = row;
  }
}
