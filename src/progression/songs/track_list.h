#pragma once
#include <string>
#include <vector>

#include "engine/core/fields.h"

// The songs of one language: the plain songs in play order and the music shop's songs.
struct TrackList {
  std::string LocalizationKey;  // language code, e.g. "en"
  int ActiveIndex = -1;         // carried by the asset only
  std::vector<std::string> songNames;
  std::vector<std::string> shopSongNames;

  void Fields(engine::FieldVisitor& v) {
    v("LocalizationKey", LocalizationKey);
    v("ActiveIndex", ActiveIndex);
    v("songNames", songNames);
    v("shopSongNames", shopSongNames);
  }
};
