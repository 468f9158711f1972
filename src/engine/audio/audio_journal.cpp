/*
 * Formats a journal entry as one line of text, with the position to three decimals and "none" for
 * an empty clip name.
 */
#include "engine/audio/audio_journal.h"

#include <cstdio>

namespace engine {

std::string AudioJournalEntry::ToString() const {
  char at[32];
  std::snprintf(at, sizeof at, "%.3f", position);
  return EnumNameOf(EnumNames<AudioAction>(), static_cast<int>(action)) + " " + source +
         " clip=" + (clip.empty() ? std::string("none") : clip) + " at=" + at;
}

}  // namespace engine
