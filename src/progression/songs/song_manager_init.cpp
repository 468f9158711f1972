/*
 * Builds the song lists at start-up and leaves them in the shared Statics(). The rows are copied
 * from the catalogue assets and a track list is chosen by language, then a coroutine reads the
 * rows' states over several frames while the loading bar moves. Once that pass has ended, the
 * chosen names are sorted into the plain, shop and hot lists. The level table comes last, because
 * it is built from those lists and the highest level. A missing asset is logged and leaves its
 * part empty, so the start-up still runs to its end.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_manager.h"
#include "progression/songs/song_manager_state.h"
#include "progression/songs/track_list_setting.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/game_setting_v11.h"
#include "services/analytics/analytic_data_helper.h"
#include "ui/framework/ui_helper.h"

using songs_detail::Statics;

namespace {
constexpr int kRowsPerFrame = 7;
constexpr float kStatePassStart = 0.25f;
constexpr float kStatePassEnd = 0.35f;

void LoadCatalogue() {
  auto& s = Statics();
  s.asset = engine::Resources::Load<SongItemGroup>(SongItemGroup::kResourcePath);
  // Reset before the load is checked, so a failed load leaves an empty catalogue and no rows of an
  // earlier run.
  s.rows.clear();
  s.maxLevel = 0;
  s.defaultSetting = CommonSongCoinSetting{};
  if (!s.asset) {
    engine::Log::Error(std::string("SongManager: no song catalogue at \"") +
                       SongItemGroup::kResourcePath + "\"; the catalogue stays empty");
    AnalyticDataHelper::LogError("SongItemGroup is Null");
    return;
  }
  s.rows = s.asset->songItem;
  // The songs converted at set-up bring their rows in an asset of their own.
  if (engine::Resources::Exists<SongItemGroup>(SongItemGroup::kPackagedSongsPath))
    if (auto* packaged = engine::Resources::Load<SongItemGroup>(SongItemGroup::kPackagedSongsPath))
      s.rows.insert(s.rows.end(), packaged->songItem.begin(), packaged->songItem.end());
  // The level count and the coin setting come from the main asset alone; the packaged one adds
  // only rows.
  s.maxLevel = s.asset->MaxLevel;
  s.defaultSetting = s.asset->defaultSetting;
}

void ChooseTrackList() {
  auto& s = Statics();
  s.TrackListDic.clear();
  s.currentTrackList.reset();
  s.StartIndex = 0;
  auto* setting = engine::Resources::Load<TrackListSetting>(TrackListSetting::kResourcePath);
  if (!setting) {
    engine::Log::Error(std::string("SongManager: no track lists at \"") +
                       TrackListSetting::kResourcePath + "\"; no song is listed");
    AnalyticDataHelper::LogError("TrackListSetting is Null");
    return;
  }
  const std::string& language = HGameManager::LocalizationKey();
  for (const TrackList& track : setting->trackLists) {
    // When two lists share a language key the later one wins, both here and as the current list.
    s.TrackListDic.insert_or_assign(track.LocalizationKey, track);
    if (track.LocalizationKey == language) s.currentTrackList = track;
  }
  if (!s.currentTrackList) {
    auto en = s.TrackListDic.find("en");
    if (en != s.TrackListDic.end())
      s.currentTrackList = en->second;
    else
      engine::Log::Error("SongManager: no track list for \"" + language +
                         "\" nor for \"en\"; no song is listed");
  }
  // Cut to an integer; a value no int holds counts as none.
  const float start = setting->StartIndex;
  // The cast cuts towards zero, so 7.9 gives 7. Infinity and NaN fail the first test, and the 2e9
  // bound stays below the largest int (2147483647), beyond which the cast would be undefined.
  s.StartIndex = std::isfinite(start) && std::fabs(start) < 2e9f ? static_cast<int>(start) : 0;
}

void FillBossIcons() {
  auto& s = Statics();
  s.bossLevelIcon.clear();
  if (GameSetting_V11* rules = GameSetting_V11::Instance())
    for (const BossLevelItem& item : rules->bossLevelSong)
      s.bossLevelIcon.insert_or_assign(item.name, item.icon);
}

// Reads every row's state, moving the loading bar and yielding a frame every seventh row.
engine::Routine StatePass() {
  auto& s = Statics();
  s.songItemGroup.clear();
  const std::vector<SongItemRef> rows = s.rows;  // a restart of the start-up cannot pull them away
  // One step per seventh row, counting the first: the bar ends at 0.35, never past it (the
  // start-up goes on from 0.35).
  const int steps = (static_cast<int>(rows.size()) + kRowsPerFrame - 1) / kRowsPerFrame;
  // With 15 rows there are (15 + 6) / 7 = 3 steps of about 0.033, taken at rows 0, 7 and 14:
  // 0.283, 0.317, 0.35. An empty catalogue has 0 steps, so the divisor falls back to 1.
  const float step = 0.1f / static_cast<float>(steps > 0 ? steps : 1);
  float bar = kStatePassStart;
  UIHelper::UpdatePropress("", bar);
  for (size_t i = 0; i < rows.size(); ++i) {
    const SongItemRef& row = rows[i];
    if (!row) {
      AnalyticDataHelper::LogError("SongManager_List_SongItem Is Null:" + std::to_string(i));
      continue;
    }
    if (row->disName.empty()) {
      engine::Log::Warning("歌曲列表出现空名称歌曲");
      continue;
    }
    // The first row with a display name keeps it; later ones are skipped with a warning.
    if (Statics().songItemGroup.ContainsKey(row->disName)) {
      engine::Log::Warning("歌曲列表出现相同显示名的歌曲:" + row->disName);
      continue;
    }
    SongManager::GetSongState(row.shared());
    // Skipped rows never get here. If row 7 is null, its bar step and its frame break are both
    // left out, and the bar stops short of its end.
    if (i % kRowsPerFrame == 0) {
      // The cap absorbs the rounding that adds up over many small float steps.
      bar = std::min(bar + step, kStatePassEnd);
      UIHelper::UpdatePropress("", bar);
      co_await engine::NextFrame{};
    }
  }
}

// Plain (shop false) or shop names of the current track list into their lists.
void SortNames(const std::vector<std::string>& names, bool shop) {
  auto& s = Statics();
  for (const std::string& name : names) {
    if (name.empty()) {
      AnalyticDataHelper::LogError("SongManager_songName IsNullOrEmpty");
      continue;
    }
    SongManager::SongItemPtr row = SongManager::GetSongItem(name);
    if (!row) {
      AnalyticDataHelper::LogError("SongManager_SongItem Is Null:" + name);
      continue;
    }
    if (shop) {
      s.shopSongs.push_back(name);
      row->shopItem = true;
      row->mark = "Hot";
      s.hotSongs.push_back(name);
    } else {
      // A plain song is hot only if its row already carries the mark, while a shop song is given
      // the mark.
      if (row->mark == "Hot") s.hotSongs.push_back(name);
      row->shopItem = false;
      s.normalSongs.push_back(name);
      s.allSongs.push_back(name);
    }
  }
}
}  // namespace

engine::Routine SongManager::Init_SongManager() {
  LoadCatalogue();
  ChooseTrackList();
  FillBossIcons();

  engine::Coroutine pass = GameTools::StartToolCoroutine(StatePass());
  co_await pass;

  auto& s = Statics();
  s.normalSongs.clear();
  s.hotSongs.clear();
  s.allSongs.clear();
  s.shopSongs.clear();
  if (s.currentTrackList) {
    const TrackList track = *s.currentTrackList;
    // Plain names go first: a name in both lists then ends as a shop item, since the second call
    // sets the flag that the first one cleared.
    SortNames(track.songNames, false);
    SortNames(track.shopSongNames, true);
  }
  // Brings the bar to its end even when skipped rows left out some of the steps.
  UIHelper::UpdatePropress("", kStatePassEnd);
  // Tests whether a table exists, not whether it has entries: one built earlier is kept, even an
  // empty one.
  if (!s.levelAndSongItem) UpdateLevelList();
}
