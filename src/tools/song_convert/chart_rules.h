#pragma once
#include <string>
#include <vector>

#include "tools/song_convert/difficulty.h"
#include "tools/song_convert/midi_chart.h"

namespace song_convert {

// Point types of the game's point table that a converted chart uses.
enum PointKind { kScorePoint = 1, kCoinPoint = 2, kDamagePoint = 3, kJumpPoint = 4 };

// One row of the game's chart table.
struct ChartRow {
  int line = 0;       // 0-512 across the road
  int startTime = 0;  // ms
  int endTime = 0;    // ms; 0 for a point without length
  int pointType = 0;
  std::string boomEventKey;
};

// One road segment of the game's map table.
struct MapRow {
  int mapId = 1;
  int startTime = 0;
  int endTime = 0;
  float yChange = 0;
};

// How a difficulty of a note chart becomes the rows of a game chart:
// - Notes struck at the same tick form a chord; every chord, single notes included, is one
//   score point at the middle of its frets. Frets spread over the road: the difficulty's
//   highest fret in use lies at 512, fret 0 at 0 (0, 128, ... 512 when all five are used).
// - A chord held for at least a beat (kSustainBeats) is a sustain: its point's EndTime is the
//   release of its longest note, and a coin lies on its line every beat (kCoinBeats) after the
//   strike, before the release.
// - A rest of kJumpRestMinMs to kJumpRestMaxMs between a chord's release and the next strike
//   is jumped: a jump point on the last chord's line kJumpLeadMs after its release, whose
//   length jump (raised also when the point is missed) lands kJumpLandEarlyMs before the next
//   strike: the jump starts on the frame its point fires, so landing on the strike itself would
//   leave the player in the air over the next note.
// - A chord on an outer lane gets a damage point on the middle lane at its time when no chord
//   strikes an inner lane within kClearMs either side and no sustain (with its coins) is held
//   on the middle lane then; at most one every kDamageGapMs, none before kDamageFromMs. A run
//   that follows the points passes beside it; a run that stays in the middle is hit.
// - A strike at the song's very start lies at kFirstPointMs: the run fires the points of its
//   start time while it is prepared, before the player runs.
// Nothing is placed at or after songEndMs; a sustain ends before it.
struct ChartRules {
  static constexpr double kSustainBeats = 1;
  static constexpr double kCoinBeats = 1;
  static constexpr int kJumpRestMinMs = 2000;
  static constexpr int kJumpRestMaxMs = 8000;
  static constexpr int kJumpLeadMs = 100;
  static constexpr int kJumpLandEarlyMs = 400;
  static constexpr int kFirstPointMs = 1;
  static constexpr const char* kJumpForce = "6";
  static constexpr int kClearMs = 600;
  static constexpr int kDamageGapMs = 1500;
  static constexpr int kDamageFromMs = 1500;
  // The road: the pack's start piece, then its sloped tiles, one per kRoadPieceMs.
  static constexpr int kStartRoadId = 3;
  static constexpr int kTileRoadId = 4;
  static constexpr int kRoadPieceMs = 1000;
};

struct ConvertedChart {
  std::vector<ChartRow> rows;  // by start time, then line
  std::vector<MapRow> map;
  int chords = 0;  // score points
  int coins = 0;
  int jumps = 0;
  int damages = 0;
};

// The chart and road of one difficulty. The road covers 0 to songEndMs: the start piece, then
// tiles (a jumped rest is jumped over the road, which runs on beneath it).
ConvertedChart ConvertChart(const MidiChart& midi, Difficulty difficulty, int songEndMs);

// The game's table texts: a header line, a comment line, then the rows.
std::string ChartText(const std::vector<ChartRow>& rows, const std::string& comment);
std::string MapText(const std::vector<MapRow>& rows);

}  // namespace song_convert
