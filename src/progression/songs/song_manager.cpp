/*
 * Answers questions about songs and changes their ownership, working on one set of per-world
 * statics. Lookups go by song name through songItemGroup, whose entries pair a state with its row,
 * or by level through a table built on demand. A purchase checks the price, takes the coins and
 * ends in AddSong, which marks the state as owned, saves it and runs a waiting play request.
 * States are created and cached by GetSongState, and Save writes only what is cached there.
 */
#include "progression/songs/song_manager.h"

#include <any>
#include <exception>

#include "engine/core/log.h"
#include "framework/data/h_save.h"
#include "progression/songs/song_manager_state.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "run/v11/game_setting_v11.h"
#include "services/analytics/analytic_data_helper.h"
#include "services/sdk/crash_report_keys.h"
#include "ui/framework/ui_helper.h"

using songs_detail::Statics;

namespace {
constexpr HSave::SaveType kSongStateRecord = HSave::SaveType::eSongState;

EventProperties PageAndSong(const SongItem& song) {
  EventProperties properties = EventProperties::object();
  properties["page"] = SongManager::currentPage();
  properties["song_id"] = song.disName;
  return properties;
}
}  // namespace

SongManager::SongItemPtr SongManager::GetSongItem(const std::string& name) {
  const SongEntry* entry = Statics().songItemGroup.Find(name);
  return entry ? entry->second : nullptr;
}

SongManager::SongItemPtr SongManager::GetSongItemByLevel(int level) {
  auto& s = Statics();
  // The table is optional and is dereferenced right below, so UpdateLevelList has to leave one
  // behind, even if empty.
  if (!s.levelAndSongItem) UpdateLevelList();
  auto it = s.levelAndSongItem->find(level);
  return it == s.levelAndSongItem->end() ? nullptr : it->second;
}

std::shared_ptr<SongState> SongManager::NewSongState(const SongItem& song) {
  auto state = std::make_shared<SongState>();
  state->has = !song.needUnlock;
  state->ulLv = -1;
  return state;
}

// Looks in the cache, then in the save record, then makes a new state, and caches what it found so
// that later callers share one object. Changes made through the pointer reach the record only when
// Save is called.
std::shared_ptr<SongState> SongManager::GetSongState(const SongItemPtr& song) {
  if (!song) {
    engine::Log::Error("SongManager.GetSongState: no song given; a fresh state stands in");
    return NewSongState(SongItem{});
  }
  auto& s = Statics();
  // The cache goes by name, not by row: two rows with the same disName share one state, and the
  // entry keeps the row that came first.
  if (const SongEntry* entry = s.songItemGroup.Find(song->disName)) return entry->first;
  std::shared_ptr<SongState> state;
  if (HSave::KeyExists(song->disName, kSongStateRecord)) {
    state = HSave::LoadSongState(song->disName);
    // The name may be a plain key of the record rather than a song state.
    if (!state)
      engine::Log::Warning("SongManager: the song-state record holds \"" + song->disName +
                           "\" but no state for it; a new state is made");
  }
  if (!state) state = NewSongState(*song);
  s.songItemGroup.insert_or_assign(song->disName, SongEntry{state, song});
  return state;
}

// A name without a cached state puts nothing into the record, yet the record's file is still
// written.
void SongManager::Save(const std::string& name) {
  auto& s = Statics();
  if (name.empty()) {
    for (const auto& [songName, entry] : s.songItemGroup)
      HSave::SaveSongState(songName, entry.first);
  } else if (const SongEntry* entry = s.songItemGroup.Find(name)) {
    HSave::SaveSongState(name, entry->first);
  }
  HSave::Save(kSongStateRecord);
}

void SongManager::AddSong(const SongItemPtr& song, int unlockLevel) {
  if (!song) {
    engine::Log::Error("SongManager.AddSong: no song given; nothing is unlocked");
    return;
  }
  auto& s = Statics();
  // The payload is a one-element vector whose std::any holds a SongItemPtr, so a receiver must
  // cast to exactly that type.
  if (unlockLevel >= 0)
    UIHelper::SendMVCMsg_M("OnUnlockSong_Type1",
                           std::make_shared<std::vector<std::any>>(1, std::any(song)));
  s.NewSong = song->disName;
  // GetSongState also puts the state into the cache, which the Save below relies on to find it by
  // name.
  std::shared_ptr<SongState> state = GetSongState(song);
  state->has = true;
  state->ulLv = unlockLevel;
  Save(song->disName);
  // Taken out first: the callback may start another request, which this unlock then drops.
  H_Action<SongItemPtr> callback = std::move(s.WaitPlayGameCallBack);
  // Songs are matched by name. The waiting song is cleared before the call, so a request started
  // inside the callback does not find the old one.
  if (callback && s.waitPlaySongItem && s.waitPlaySongItem->disName == song->disName) {
    s.waitPlaySongItem = nullptr;
    callback(song);
  }
  Statics().WaitPlayGameCallBack = nullptr;
  AnalyticDataHelper::SetAddInt(UserProperty::total_song, 1);
  // A purchase passes -1 and leaves the level table alone; level 0 and above rebuilds it, after
  // ulLv has been set.
  if (unlockLevel >= 0) UpdateLevelList();
  UIHelper::SendMVCMsg("UpdateSongList");
}

// The first event counts attempts, including refused ones; the success event is sent only once the
// balance has been found sufficient.
void SongManager::BuySong(const SongItemPtr& song) {
  if (!song) {
    engine::Log::Error("SongManager.BuySong: no song given; nothing is bought");
    return;
  }
  AnalyticDataHelper::Track(Event_DataType::Coinunlock, PageAndSong(*song));
  // Only a row unlocked by ads alone is refused; onlyAdUnlock without ADUnlock shows a price.
  if (!song->needUnlock || (song->ADUnlock && song->onlyAdUnlock)) return;
  // A balance equal to the price is enough: 100 coins buy a song priced 100, while 99 only show
  // the message.
  if (HGameManager::GameCoin() < song->UnlockScore) {
    UIHelper::ShowTipes(
        HGameManager::GetString("InsufficientBalance").value_or("InsufficientBalance"));
    return;
  }
  AnalyticDataHelper::Track(Event_DataType::Coinunlock_success, PageAndSong(*song));
  HGameManager::ChangeCoin(-song->UnlockScore);
  AddSong(song, -1);
}

// The song's name goes to analytics alone; the level goes to analytics and to the game-info save.
void SongManager::SetLastSong(const SongItemPtr& song) {
  if (!song) {
    engine::Log::Error("SongManager.SetLastSong: no song given; the last song is kept");
    return;
  }
  const int level = HGameManager::currentLevel();
  AnalyticDataHelper::SetLastSong(song->disName);
  AnalyticDataHelper::SetLastLevel(level);
  HSave::SaveInt("LastLevel", level, HSave::SaveType::eGameInfo);
}

// Returns a reference into the statics or into the given row, so the row must outlive its use; do
// not pass a temporary.
const CommonSongCoinSetting& SongManager::GetCoinSetting(const SongItem& song) {
  return song.UseCommonCoin ? Statics().defaultSetting : song.coinSetting;
}

bool SongManager::InBossLevel(int level) {
  GameSetting_V11* rules = GameSetting_V11::Instance();
  if (!rules) return false;
  bool boss = false;
  for (int bossLevel : rules->bossLevel) boss = boss || bossLevel == level;
  if (!boss) return false;
  SongItemPtr song = GetSongItemByLevel(level);
  if (!song) return false;
  GameCore* core = GameCore::Instance();
  // Null when no run core exists, which makes the answer false.
  const std::string* running = core ? core->CurrentAudioItemDisName() : nullptr;
  return running && *running == song->disName;
}

engine::Sprite* SongManager::GetLevelIcon(int level) {
  SongItemPtr song = GetSongItemByLevel(level);
  if (!song) return nullptr;
  const auto& icons = Statics().bossLevelIcon;
  // Icons are keyed by song name, so a level's icon follows its song when the level table changes.
  auto it = icons.find(song->disName);
  return it == icons.end() ? nullptr : it->second.get();
}

int SongManager::GetSongItemIndex(const SongItem* song) {
  const auto& rows = Statics().rows;
  // Rows are compared by address: a copy of a row, even with the same name, gives -1.
  for (size_t i = 0; i < rows.size(); ++i)
    if (song && rows[i].get() == song) return static_cast<int>(i);
  return -1;
}

bool SongManager::IsLocked(const SongItemPtr& song, bool openAds) {
  // With openAds false no song counts as locked. Testing these conditions first also avoids
  // creating a state for a song that needs none.
  if (!song || !openAds || !song->needUnlock) return false;
  return !GetSongState(song)->has;
}

const std::string& SongManager::currentPage() { return Statics().currentPage; }

void SongManager::set_currentPage(const std::string& page) {
  // A failure to store the crash key is only logged, so the page itself is still updated below.
  try {
    CrashReportKeys::SetCustomKey("CurrentPage", page);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("出错:") + e.what());
  }
  Statics().currentPage = page;
}

::SongItemGroup* SongManager::SongItemGroup() { return Statics().asset.get(); }

const framework::OrderedDic<SongManager::SongEntry>& SongManager::songItemGroup() {
  return Statics().songItemGroup;
}
const std::map<int, SongManager::SongItemPtr>* SongManager::levelAndSongItem() {
  auto& table = Statics().levelAndSongItem;
  // Points into the optional itself, so do not keep it across a call that may rebuild or drop the
  // table.
  return table ? &*table : nullptr;
}
const std::map<std::string, TrackList>& SongManager::TrackListDic() {
  return Statics().TrackListDic;
}
const TrackList* SongManager::currentTrackList() {
  auto& current = Statics().currentTrackList;
  return current ? &*current : nullptr;
}
const std::vector<std::string>& SongManager::normalSongs() { return Statics().normalSongs; }
const std::vector<std::string>& SongManager::allSongs() { return Statics().allSongs; }
const std::vector<std::string>& SongManager::hotSongs() { return Statics().hotSongs; }
const std::vector<std::string>& SongManager::shopSongs() { return Statics().shopSongs; }
int SongManager::StartIndex() { return Statics().StartIndex; }
const std::map<std::string, engine::Ref<engine::Sprite>>& SongManager::bossLevelIcon() {
  return Statics().bossLevelIcon;
}
const std::vector<std::pair<int, std::string>>& SongManager::tempSongs() {
  return Statics().tempSongs;
}
const std::vector<std::string>& SongManager::tempSongNames() { return Statics().tempSongNames; }
const std::string& SongManager::NewSong() { return Statics().NewSong; }
// This and the callback below are writable references and form a pair: AddSong runs the callback
// only if both are set and the names match.
SongManager::SongItemPtr& SongManager::waitPlaySongItem() { return Statics().waitPlaySongItem; }
H_Action<SongManager::SongItemPtr>& SongManager::WaitPlayGameCallBack() {
  return Statics().WaitPlayGameCallBack;
}
