#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/song_convert/tempo_map.h"

namespace song_convert {

// One held key of a note chart: a note-on and its note-off, in ticks.
struct MidiNote {
  int pitch = 0;
  int startTick = 0;
  int endTick = 0;
};

// What a note chart file holds for the converter: every note of every track and channel, in
// order of start (then pitch), and the tempo map that places them in time.
struct MidiChart {
  TempoMap tempo{480};
  std::vector<MidiNote> notes;
  int lastTick = 0;  // the file's last event
};

// Reads a standard MIDI file (from one thread at a time: the library reports through a
// process-wide log). A note-on of velocity 0 ends a note; a note struck again before
// its release ends the earlier one there; a note still held at the end of the file ends there.
std::optional<MidiChart> ReadMidiChart(const std::string& path, std::string& error);

}  // namespace song_convert
