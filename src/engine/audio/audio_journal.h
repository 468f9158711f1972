#pragma once
#include <string>

#include "engine/core/enum_names.h"

namespace engine {

enum class AudioAction { Play, PlayDelayed, PlayOneShot, Pause, UnPause, Stop, Seek, Ended };
ENGINE_ENUM_NAMES(AudioAction, {"Play", 0}, {"PlayDelayed", 1}, {"PlayOneShot", 2}, {"Pause", 3},
                  {"UnPause", 4}, {"Stop", 5}, {"Seek", 6}, {"Ended", 7});

// One thing a source did, for tests and run transcripts.
struct AudioJournalEntry {
  int frame = 0;
  double unscaledTime = 0;
  AudioAction action = AudioAction::Play;
  std::string source;   // the source's object name
  std::string clip;     // the clip's name, empty for none
  double position = 0;  // seconds into the clip (the delay for PlayDelayed)

  // "Play Music clip=Song1 at=0.000".
  std::string ToString() const;
};

}  // namespace engine
