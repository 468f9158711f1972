#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/save_base.h"
#include "progression/songs/song_state.h"

// The song-state record: the four maps and the song map, written first as "SongStateDic".
// The record keeps the state objects themselves: GetSongState hands out the stored object.
class Save_SongState final : public Save_Base {
 public:
  Save_SongState() = default;

  std::string ToJson() const override;
  // Any of the four maps, or the song map.
  bool KeyExists(std::string_view key) const override;
  void ReadJson(const framework::save_json::Json& object, std::vector<std::string>& skipped) override;

  // Add or replace.
  void SetSongState(const std::string& name, std::shared_ptr<SongState> state);
  // The stored object, or null.
  std::shared_ptr<SongState> GetSongState(std::string_view name) const;

  framework::OrderedDic<std::shared_ptr<SongState>> SongStateDic;
};
