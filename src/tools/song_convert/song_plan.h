#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/song_convert/difficulty.h"

namespace song_convert {

// Who made the songs of one source package, and under which licence they ship.
struct PackageCredit {
  std::string package;  // the Debian package
  std::string credit;   // the line shown with every song of the package
  std::string copyright;
  std::string licence;
  std::string licenceUrl;
  std::string licenceFile;  // the package's copyright file, shipped beside each song
};

// One song of the catalogue: where it comes from and what the catalogue makes of it.
struct SongPlan {
  std::string folder;  // below the songs folder: "muldjord/armygeddon"
  std::string key;     // resource folder and file name: "Armygeddon"
  std::string source;  // the package credit that applies
  Difficulty difficulty = Difficulty::Easy;
  std::string title;  // the catalogue name; "" takes the song folder's own
  std::string vol;    // the line under the title
  bool needUnlock = false;
  bool adUnlock = true;
  bool onlyAdUnlock = false;
  int unlockScore = 0;
  std::string mark;
  std::string notice;  // a file of the song folder the licence asks to ship along ("" none)
  // Offered for download only: the clip goes to an MP3 file served from `downloadURL`, named
  // `fileName` in the game's music folder; its chart and map are packaged.
  bool download = false;
  std::string fileName;
  std::string downloadURL;
};

struct SongsPlan {
  std::map<std::string, PackageCredit> sources;
  std::vector<SongPlan> songs;  // in level order
  float quality = 0.3f;         // of the mixed clips
};

// Reads the plan (JSON); nullopt with `error` when it is broken or names an unknown
// difficulty, source or a key that is not a plain name.
std::optional<SongsPlan> ReadSongsPlan(const std::string& path, std::string& error);

}  // namespace song_convert
