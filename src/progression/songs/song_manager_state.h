#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/world_local.h"
#include "progression/songs/song_item_group.h"
#include "progression/songs/song_manager.h"

namespace songs_detail {

// The song manager's statics, one set per world.
struct SongManagerStatics {
  engine::Ref<SongItemGroup> asset;
  // Taken from the asset at start-up, so that the catalogue works on when the asset is unloaded.
  std::vector<SongItemRef> rows;
  int maxLevel = 0;
  CommonSongCoinSetting defaultSetting;

  framework::OrderedDic<SongManager::SongEntry> songItemGroup;
  std::optional<std::map<int, SongManager::SongItemPtr>> levelAndSongItem;
  std::map<std::string, TrackList> TrackListDic;
  std::optional<TrackList> currentTrackList;
  std::vector<std::string> normalSongs, allSongs, hotSongs, shopSongs;
  int StartIndex = 0;
  std::map<std::string, engine::Ref<engine::Sprite>> bossLevelIcon;
  std::vector<std::pair<int, std::string>> tempSongs;
  std::vector<std::string> tempSongNames;
  std::string NewSong;
  SongManager::SongItemPtr waitPlaySongItem;
  H_Action<SongManager::SongItemPtr> WaitPlayGameCallBack;
  std::string currentPage;
};

inline SongManagerStatics& Statics() { return framework::WorldLocal<SongManagerStatics>(); }

}  // namespace songs_detail
