#pragma once
#include <string>

#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"
#include "progression/songs/common_song_coin_setting.h"

// One row of the song catalogue. `disName` is the song's key everywhere (state, save keys,
// analytics, title).
struct SongItem {
  bool display = true;  // false: skipped by the level table and the track list
  std::string disName;
  std::string Vol;  // second line shown under the title
  engine::Ref<engine::Sprite> album;
  bool needUnlock = true;  // a new state is owned exactly when this is false
  bool ADUnlock = true;
  bool onlyAdUnlock = true;  // with ADUnlock: a rewarded ad is the only way in
  int adCount = 1;
  int UnlockScore = 0;  // coin price
  int difficulty = 0;
  std::string mark;  // "Hot", "New" or nothing
  bool download = false;
  std::string downloadURL;
  std::string fileName;
  engine::Ref<engine::AudioClip> audioClip;
  engine::Ref<engine::TextAsset> textAsset;  // chart
  engine::Ref<engine::TextAsset> mapAsset;
  int trackCounts = 5;
  int startTime = 0;  // ms
  float posStartX = -1;
  float posEndX = 1;
  std::string EveironmentKey;
  std::string FinishlineKey;
  int FinishlineParam = 0;
  bool UseCommonCoin = true;
  CommonSongCoinSetting coinSetting;
  float maxScore = 0;
  float maxCoin = 0;
  float fileSize = 0;  // bytes
  bool inTrackList = false;
  bool shopItem = false;

  bool Download() const { return download; }
  void set_Download(bool value) { download = value; }
  int StartTime() const { return startTime; }

  // Editor label: lock, download and own-coin-setting flags, then the name.
  std::string GroupDisName() const;

  void Fields(engine::FieldVisitor& v);
};
