#pragma once
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/core/fields.h"
#include "progression/songs/track_list.h"

// The per-language track lists.
class TrackListSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(TrackListSetting, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "Setting/TrackListSetting";

  TrackListSetting() = default;
  void Fields(engine::FieldVisitor& v) override;

  std::vector<TrackList> trackLists;
  float StartIndex = 7;      // leading songs the first-download fallback tries
  float ShopStartIndex = 7;  // carried by the asset only
  float BossStartIndex = 2;  // carried by the asset only
};
