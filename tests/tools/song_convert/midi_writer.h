/*
 * Collects tempo and note events in memory and writes them through libsmf as a single-track file.
 * Callers may add events in any order, because Save sorts them by tick before it fills the track.
 */
#pragma once
#include <smf.h>

#include <algorithm>
#include <string>
#include <vector>

namespace song_convert_test {

// A small standard MIDI file made by a test: tempo changes and notes at ticks.
class MidiWriter {
 public:
  explicit MidiWriter(int ppqn) : ppqn_(ppqn) {}

  void Tempo(int tick, int microsecondsPerQuarter) {
    const int t = microsecondsPerQuarter;
    // The tempo goes out as three bytes, high byte first: 500000 becomes 07 A1 20.
    Add(tick, {0xFF, 0x51, 0x03, static_cast<unsigned char>(t >> 16),
               static_cast<unsigned char>(t >> 8), static_cast<unsigned char>(t)});
  }
  void Note(int pitch, int tick, int length) {
    Add(tick, {0x90, static_cast<unsigned char>(pitch), 100});
    Add(tick + length, {0x80, static_cast<unsigned char>(pitch), 0});
  }
  bool Save(const std::string& path) {
    // The stable sort keeps insertion order within a tick: the note-off of Note(60, 0, 480) stays
    // ahead of the note-on of a later Note(60, 480, 480).
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.tick < b.tick; });
    smf_t* smf = smf_new();
    smf_track_t* track = smf_track_new();
    bool ok = smf_set_ppqn(smf, ppqn_) == 0;
    smf_add_track(smf, track);
    for (Event& e : events_) {
      smf_event_t* event =
          smf_event_new_from_pointer(e.bytes.data(), static_cast<int>(e.bytes.size()));
      if (!event) {
        ok = false;
        continue;
      }
      smf_track_add_event_pulses(track, event, e.tick);
    }
    ok = ok && smf_save(smf, path.c_str()) == 0;
    // Frees the attached track and its events too.
    smf_delete(smf);
    return ok;
  }

 private:
  struct Event {
    int tick;
    std::vector<unsigned char> bytes;
  };
  void Add(int tick, std::vector<unsigned char> bytes) {
    events_.push_back({tick, std::move(bytes)});
  }

  int ppqn_;
  std::vector<Event> events_;
};

}  // namespace song_convert_test
