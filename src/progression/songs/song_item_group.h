#pragma once
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/core/fields.h"
#include "progression/songs/common_song_coin_setting.h"
#include "progression/songs/song_item_ref.h"
#include "progression/songs/value_multiple.h"

// The song catalogue asset: the rows in asset order, the level count and the score tables.
class SongItemGroup : public engine::SettingsAsset {
  ENGINE_OBJECT(SongItemGroup, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "Setting/SongItemGroup";
  // Rows of the songs converted at set-up (generated content), added after the catalogue's.
  static constexpr const char* kPackagedSongsPath = "Songs/SongItemGroup";

  SongItemGroup() = default;
  void Fields(engine::FieldVisitor& v) override;

  // The first displayed row at or after `index`; the last row looked at when the list ends
  // first; null when `index` is out of range or a null row is met.
  SongItem* GetSongItem(int index) const;

  int MaxLevel = 0;
  CommonSongCoinSetting defaultSetting;
  std::vector<ValueMultiple> comboMultiple;
  float accuracyMultiple_01 = 1.1f;
  float accuracyMultiple_02 = 1.2f;
  float accuracyMultiple_03 = 1.4f;
  std::vector<SongItemRef> songItem;
};
