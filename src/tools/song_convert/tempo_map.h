#pragma once
#include <cstdint>
#include <vector>

namespace song_convert {

// Ticks to song time through every tempo change of a MIDI file, in exact integer arithmetic:
// the time of a tick is the sum over the tempo spans before it of ticks x microseconds per
// quarter note / ticks per quarter note, divided once at the end.
class TempoMap {
 public:
  // 500000 us per quarter note (120 bpm) until the first change, as MIDI defines.
  static constexpr int kDefaultTempo = 500000;

  explicit TempoMap(int ticksPerQuarter);
  // A change at `tick` (changes may come in any order; a later one at the same tick wins).
  void Add(int tick, int microsecondsPerQuarter);

  int ticksPerQuarter() const { return ppqn_; }
  // Microseconds from the start of the song to `tick`, rounded to the nearest.
  int64_t Microseconds(int tick) const;
  // Milliseconds, rounded to the nearest (half up).
  int Milliseconds(int tick) const;
  // The length of a quarter note at `tick`, in milliseconds.
  double QuarterMilliseconds(int tick) const;

 private:
  struct Change {
    int tick;
    int tempo;
  };
  // Ticks x microseconds per quarter note since the song's start: the time before division.
  int64_t Scaled(int tick) const;

  int ppqn_;
  std::vector<Change> changes_;  // sorted by tick, one per tick
};

}  // namespace song_convert
