/*
 * Turns the notes of one difficulty into chart and road rows, and those rows into table text.
 * Notes are first grouped into chords; one pass over the chords then emits points, coins, damage
 * points and jumps, looking at neighbouring chords where a rule needs them. Rows come out in rule
 * order, so they are sorted by time at the end. The text functions write rows exactly in the order
 * given.
 */
#include "tools/song_convert/chart_rules.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace song_convert {
namespace {

constexpr int kLineScale = 512;
constexpr int kMiddleLine = kLineScale / 2;

// Keeps both units: coins step in ticks so they stay on the beat through tempo changes, while gaps
// and limits are compared in milliseconds.
struct Chord {
  int startTick = 0;
  int releaseTick = 0;
  int startMs = 0;
  int releaseMs = 0;
  int line = 0;
  bool sustain = false;
};

// Groups notes by start tick, which needs notes of equal tick to be adjacent in the input. A
// negative fret marks a note outside this difficulty, and such notes are skipped.
std::vector<Chord> ChordsOf(const MidiChart& midi, Difficulty difficulty) {
  int topFret = 0;
  for (const MidiNote& n : midi.notes) topFret = std::max(topFret, FretOf(difficulty, n.pitch));
  // With top fret 3, fret 1 lies at 171 and fret 2 at 341. When only fret 0 is in use there is no
  // spread to scale by, so everything goes to the middle.
  const auto lineOf = [&](int fret) {
    return topFret == 0
               ? kMiddleLine
               : static_cast<int>(std::lround(static_cast<double>(fret) * kLineScale / topFret));
  };
  const int sustainTicks =
      static_cast<int>(std::lround(ChartRules::kSustainBeats * midi.tempo.ticksPerQuarter()));

  std::vector<Chord> chords;
  size_t i = 0;
  while (i < midi.notes.size()) {
    if (FretOf(difficulty, midi.notes[i].pitch) < 0) {
      ++i;
      continue;
    }
    const int tick = midi.notes[i].startTick;
    int lines = 0, count = 0, release = tick;
    unsigned frets = 0;
    for (; i < midi.notes.size() && midi.notes[i].startTick == tick; ++i) {
      const int fret = FretOf(difficulty, midi.notes[i].pitch);
      if (fret < 0) continue;
      release = std::max(release, midi.notes[i].endTick);
      // The release was already extended above, so a repeated key can lengthen the chord but
      // cannot pull its average line.
      if (frets & (1u << fret)) continue;  // the same key twice in one chord counts once
      frets |= 1u << fret;
      lines += lineOf(fret);
      ++count;
    }
    Chord c;
    c.startTick = tick;
    c.releaseTick = release;
    c.startMs = midi.tempo.Milliseconds(tick);
    c.releaseMs = midi.tempo.Milliseconds(release);
    c.line = static_cast<int>(std::lround(static_cast<double>(lines) / count));
    c.sustain = release - tick >= sustainTicks;
    chords.push_back(c);
  }
  return chords;
}

// Judges the averaged line, so a chord on both edges, 0 and 512, lies at 256 and counts as inner.
bool Inner(int line) { return line > 0 && line < kLineScale; }

}  // namespace

ConvertedChart ConvertChart(const MidiChart& midi, Difficulty difficulty, int songEndMs) {
  ConvertedChart out;
  std::vector<Chord> chords = ChordsOf(midi, difficulty);
  // Removed before the main pass, so chords past the end neither block a damage point nor cause a
  // jump from the last kept chord.
  std::erase_if(chords, [&](const Chord& c) { return c.startMs >= songEndMs; });
  // At least one tick, or the coin loop would never advance.
  const int coinTicks = std::max(
      1, static_cast<int>(std::lround(ChartRules::kCoinBeats * midi.tempo.ticksPerQuarter())));

  // Starts one full gap before zero, so the gap rule cannot hold back the first damage point.
  int lastDamage = -ChartRules::kDamageGapMs;
  for (size_t k = 0; k < chords.size(); ++k) {
    const Chord& c = chords[k];
    const int end = c.sustain ? std::min(c.releaseMs, songEndMs - 1) : 0;
    out.rows.push_back(
        ChartRow{c.line, std::max(c.startMs, ChartRules::kFirstPointMs), end, kScorePoint, {}});
    ++out.chords;
    if (c.sustain) {
      // At 480 ticks per quarter, a chord held for 1440 ticks gets coins 480 and 960 ticks after
      // its strike; one held for exactly a beat gets none.
      for (int tick = c.startTick + coinTicks; tick < c.releaseTick; tick += coinTicks) {
        const int ms = midi.tempo.Milliseconds(tick);
        if (ms >= songEndMs) break;
        out.rows.push_back(ChartRow{c.line, ms, 0, kCoinPoint, {}});
        ++out.coins;
      }
    }

    if (!Inner(c.line) && c.startMs >= ChartRules::kDamageFromMs &&
        c.startMs - lastDamage >= ChartRules::kDamageGapMs) {
      const int from = c.startMs - ChartRules::kClearMs, to = c.startMs + ChartRules::kClearMs;
      // The chord itself is in the list but cannot block its own damage point, since its line is
      // not an inner one.
      const bool clear = std::none_of(chords.begin(), chords.end(), [&](const Chord& o) {
        const bool strikesInside = Inner(o.line) && o.startMs >= from && o.startMs <= to;
        const bool trailsThrough =
            o.sustain && o.line == kMiddleLine && o.startMs <= to && o.releaseMs >= from;
        return strikesInside || trailsThrough;
      });
      if (clear) {
        out.rows.push_back(ChartRow{kMiddleLine, c.startMs, 0, kDamagePoint, {}});
        ++out.damages;
        lastDamage = c.startMs;
      }
    }

    if (k + 1 < chords.size()) {
      const Chord& next = chords[k + 1];
      // Negative when the next chord starts before this one is released, which rules out a jump.
      const int rest = next.startMs - c.releaseMs;
      if (rest >= ChartRules::kJumpRestMinMs && rest <= ChartRules::kJumpRestMaxMs) {
        const int start = c.releaseMs + ChartRules::kJumpLeadMs;
        // A release at 4000 and a strike at 7000 give a jump point at 4100 with length 7000 - 400
        // - 4100 = 2500, written as "!LJump_2500_6_0".
        out.rows.push_back(ChartRow{
            c.line, start, 0, kJumpPoint,
            "!LJump_" + std::to_string(next.startMs - ChartRules::kJumpLandEarlyMs - start) + "_" +
                ChartRules::kJumpForce + "_0"});
        ++out.jumps;
      }
    }
  }
  // Coins of a long sustain were added before later chords that strike between them, so the rows
  // are not yet in time order.
  std::stable_sort(out.rows.begin(), out.rows.end(), [](const ChartRow& a, const ChartRow& b) {
    return std::tie(a.startTime, a.line, a.pointType) < std::tie(b.startTime, b.line, b.pointType);
  });

  // The start piece reaches back behind the run's start (the player stands on it from the
  // start delay on); the tiles follow the road's slope to the song's end, where the finish
  // line's own road takes over.
  out.map.push_back(
      MapRow{ChartRules::kStartRoadId, 0, std::min(ChartRules::kRoadPieceMs, songEndMs), 0});
  // The last tile is cut at the song's end: for 2500 ms the road is 0-1000, 1000-2000 and
  // 2000-2500. A song of 1000 ms or less has only the start piece.
  for (int from = ChartRules::kRoadPieceMs; from < songEndMs; from += ChartRules::kRoadPieceMs)
    out.map.push_back(MapRow{ChartRules::kTileRoadId, from,
                             std::min(from + ChartRules::kRoadPieceMs, songEndMs), 0});
  return out;
}

// FixedPoint, itemKey and eventKey stay empty, hence the doubled and tripled commas; a plain point
// at 1 ms on the middle line reads "256,,1,0,,,1,".
std::string ChartText(const std::vector<ChartRow>& rows, const std::string& comment) {
  std::string text = "line,FixedPoint,StartTime,EndTime,itemKey,eventKey,pointType,boomEventKey\n";
  text += comment + "\n";
  for (const ChartRow& r : rows)
    text += std::to_string(r.line) + ",," + std::to_string(r.startTime) + "," +
            std::to_string(r.endTime) + ",,," + std::to_string(r.pointType) + "," + r.boomEventKey +
            "\n";
  return text;
}

std::string MapText(const std::vector<MapRow>& rows) {
  // No line break after the last row: the game's table reader warns about an empty line.
  std::string text = "MapID,startTime,endTime,yChange";
  for (const MapRow& r : rows) {
    const float y = r.yChange;
    // Whole heights are written without decimals, 0 as "0"; others get six, 0.5 as "0.500000".
    text += "\n" + std::to_string(r.mapId) + "," + std::to_string(r.startTime) + "," +
            std::to_string(r.endTime) + "," +
            (y == std::floor(y) ? std::to_string(static_cast<int>(y)) : std::to_string(y));
  }
  return text;
}

}  // namespace song_convert
