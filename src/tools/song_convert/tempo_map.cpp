/*
 * Keeps a sorted list of tempo changes and turns ticks into time by walking it from the start.
 * Microseconds and Milliseconds share one undivided sum and differ in the divisor, so no rounding
 * error builds up from span to span.
 */
#include "tools/song_convert/tempo_map.h"

#include <algorithm>

namespace song_convert {

TempoMap::TempoMap(int ticksPerQuarter) : ppqn_(ticksPerQuarter > 0 ? ticksPerQuarter : 480) {}

void TempoMap::Add(int tick, int microsecondsPerQuarter) {
  if (tick < 0 || microsecondsPerQuarter <= 0) return;
  auto at = std::lower_bound(changes_.begin(), changes_.end(), tick,
                             [](const Change& c, int t) { return c.tick < t; });
  if (at != changes_.end() && at->tick == tick)
    at->tempo = microsecondsPerQuarter;
  else
    changes_.insert(at, Change{tick, microsecondsPerQuarter});
}

// With 480 ticks per quarter and a change to 250000 at tick 480, tick 960 gives 480 x 500000 + 480
// x 250000 = 360000000, which Microseconds divides to 750000.
int64_t TempoMap::Scaled(int tick) const {
  int64_t sum = 0;
  int from = 0;
  int tempo = kDefaultTempo;
  for (const Change& c : changes_) {
    if (c.tick >= tick) break;
    sum += static_cast<int64_t>(c.tick - from) * tempo;
    from = c.tick;
    tempo = c.tempo;
  }
  return sum + static_cast<int64_t>(tick - from) * tempo;
}

int64_t TempoMap::Microseconds(int tick) const {
  const int64_t scaled = Scaled(tick);
  return (scaled + ppqn_ / 2) / ppqn_;
}

int TempoMap::Milliseconds(int tick) const {
  const int64_t divisor = static_cast<int64_t>(ppqn_) * 1000;
  return static_cast<int>((Scaled(tick) + divisor / 2) / divisor);
}

double TempoMap::QuarterMilliseconds(int tick) const {
  int tempo = kDefaultTempo;
  for (const Change& c : changes_) {
    // A change exactly at `tick` is already in force here; in Scaled it would only add a span of
    // zero ticks.
    if (c.tick > tick) break;
    tempo = c.tempo;
  }
  return tempo / 1000.0;
}

}  // namespace song_convert
