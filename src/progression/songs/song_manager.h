#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "framework/core/h_action.h"
#include "framework/data/ordered_dic.h"
#include "progression/songs/common_song_coin_setting.h"
#include "progression/songs/song_item.h"
#include "progression/songs/song_state.h"
#include "progression/songs/track_list.h"

class SongItemGroup;

// The song catalogue: the rows by name and by level, each song's state (through the
// song-state save record), unlocks and coin purchases. A static class whose state lives per
// engine world. Main thread only. Rows are shared: a row handed out stays valid for the
// world's life.
class SongManager {
 public:
  using SongItemPtr = std::shared_ptr<SongItem>;
  using SongEntry = std::pair<std::shared_ptr<SongState>, SongItemPtr>;

  SongManager() = delete;

  // Start-up: loads the catalogue and the track lists, reads every song's state (one frame
  // per seven rows), sorts the names into the plain and shop lists and builds the level table.
  static engine::Routine Init_SongManager();

  // The row of that name, or null.
  static SongItemPtr GetSongItem(const std::string& name);
  // The song of a level, or null; builds the level table first when there is none.
  static SongItemPtr GetSongItemByLevel(int level);
  // The song's state: cached, else the saved one, else a new one. A null song is logged and
  // gets a fresh state that is not kept.
  static std::shared_ptr<SongState> GetSongState(const SongItemPtr& song);
  // Owned exactly when the row needs no unlock; ulLv -1.
  static std::shared_ptr<SongState> NewSongState(const SongItem& song);
  // Puts that song's cached state (every cached state for an empty name) into the song-state
  // record and writes the record's file.
  static void Save(const std::string& name);
  static void UpdateLevelList();
  // Owns the song; unlockLevel >= 0 also places it in the level table at that level.
  static void AddSong(const SongItemPtr& song, int unlockLevel);
  // Buys the song with its UnlockScore coins, unless it needs no unlock or is ad-only.
  static void BuySong(const SongItemPtr& song);
  // Records the song and the current level as the last ones played.
  static void SetLastSong(const SongItemPtr& song);
  // The catalogue's default setting when the row uses it, else the row's own.
  static const CommonSongCoinSetting& GetCoinSetting(const SongItem& song);
  // The level is a boss level and the current run plays that level's song.
  static bool InBossLevel(int level);
  // The boss icon of the level's song, or null.
  static engine::Sprite* GetLevelIcon(int level);
  // The row's position in the catalogue, -1 when absent.
  static int GetSongItemIndex(const SongItem* song);
  // Locked: not owned, needs an unlock, and ads are on (pass GameCore's OpenAds).
  static bool IsLocked(const SongItemPtr& song, bool openAds);

  // The screen in front; setting it also stores the crash-report key "CurrentPage".
  static const std::string& currentPage();
  static void set_currentPage(const std::string& page);

  // The catalogue asset (null before start-up or when it is missing).
  static ::SongItemGroup* SongItemGroup();

  // ---- state, read-only ----
  static const framework::OrderedDic<SongEntry>& songItemGroup();
  // Null while the table does not exist.
  static const std::map<int, SongItemPtr>* levelAndSongItem();
  static const std::map<std::string, TrackList>& TrackListDic();
  static const TrackList* currentTrackList();  // null when none was found
  static const std::vector<std::string>& normalSongs();
  static const std::vector<std::string>& allSongs();
  static const std::vector<std::string>& hotSongs();
  static const std::vector<std::string>& shopSongs();
  static int StartIndex();
  static const std::map<std::string, engine::Ref<engine::Sprite>>& bossLevelIcon();
  static const std::vector<std::pair<int, std::string>>& tempSongs();
  static const std::vector<std::string>& tempSongNames();
  static const std::string& NewSong();

  // A play request waiting for a song's unlock: the next AddSong runs it when it unlocks the
  // same song, and drops it either way.
  static SongItemPtr& waitPlaySongItem();
  static H_Action<SongItemPtr>& WaitPlayGameCallBack();

  // ---- audio: presence, download, decoded clips and menu previews ----
  // (song, error): an empty error is a success.
  using DownloadCallBack = H_Action<SongItemPtr, std::string>;
  // (bytes received, total bytes announced or 0).
  using DownloadProgress = H_Action<int, int>;

  // Packaged: the row has a clip. Downloaded: the local file exists and holds at least
  // fileSize bytes (a shorter one is logged and counts as absent).
  static bool HasClip(const SongItemPtr& song);
  // Null without audio, or while a downloaded song's file is not decoded yet.
  static engine::AudioClip* GetCilp(const SongItemPtr& song);
  // Makes the song's audio present and decoded, on the shared routine host, then reports
  // exactly once through CallDownloadEvent (a full disk when the music folder is made reports
  // "Disk Full" to the callback alone). A request for a song that is downloading already
  // waits for that download and reports its outcome.
  static void TryDownloadSong(const SongItemPtr& song, DownloadCallBack callBack = {},
                              DownloadProgress progress = {});
  // Raises OnAudioDownloadFinish (empty error) or OnAudioDownloadFiald, then calls back.
  static void CallDownloadEvent(const SongItemPtr& song, const DownloadCallBack& callBack,
                                const std::string& error);
  // Downloads a downloaded song's file into the music folder; the handlers report.
  static engine::Routine Download(SongItemPtr song, DownloadCallBack callBack,
                                  DownloadProgress progress);
  // Decodes the local MP3 file; `callBack` gets the clip, a failure is logged.
  static engine::Routine GetAudioClip(std::string path, H_Action<engine::AudioClip*> callBack);
  // The local file of a downloaded song: <persistent data>/Music/<fileName>.mp3.
  static std::string LocalAudioPath(const SongItem& song);

  // Plays the song as the menu preview, loading or downloading its audio first when needed.
  static void PrePlaySong(const SongItemPtr& song);
  static void PlayClip(const SongItemPtr& song, engine::AudioClip* clip);
  // Stops the run's audio player, and ends the preview when there is one.
  static void StopAllSong();
  // The previewed song's name, empty when none; setting a name sends "OnSongSwitch".
  static const std::string& PlayingAudio();
  static void set_PlayingAudio(const std::string& name);

  static const std::map<std::string, engine::Ref<engine::AudioClip>>& cacheAudioClip();
  // The song whose preview waits for its audio, or null.
  static const SongItemPtr& downloadCallBackItem();
  // (song, bytes received, total bytes).
  static engine::Event<void(std::string, int, int)>& OnAudioDownloadUpdate();
  // (song, error text).
  static engine::Event<void(std::string, std::string)>& OnAudioDownloadFiald();
  static engine::Event<void(std::string)>& OnAudioDownloadFinish();
  static engine::Event<void(std::string)>& onStopPlaySong();
};
