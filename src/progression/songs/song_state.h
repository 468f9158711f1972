#pragma once
#include <optional>
#include <string>

// The saved state of one song. The save store holds these objects themselves (shared), so the
// song manager changes the object it got from the store and stores it again.
class SongState {
 public:
  SongState() = default;

  // Download state, written and read back with the song.
  bool downloading = false;
  int allSize = 0;
  int downloadSize = 0;
  std::optional<std::string> downError;  // none: no error

  bool has = false;
  float bestScore = 0;
  int maxCombo = 0;
  float Completion = 0;
  int cupCount = 0;
  int adCount = 0;
  int ulLv = 0;
};
