#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "midi_writer.h"
#include "run/core/point.h"
#include "support/engine_fixture.h"
#include "tools/song_convert/chart_rules.h"
#include "tools/song_convert/midi_chart.h"

namespace song_convert_test {
namespace {

using namespace song_convert;

// A short note chart at 480 ticks a beat: 120 bpm, 240 bpm from tick 1920 (2000 ms), 60 bpm
// from tick 3840 (3000 ms). Easy keys 60-64 are frets 0-4; one medium note is left out.
class ChartConvertTest : public testing_support::EngineTest {
 protected:
  MidiChart Write() {
    MidiWriter midi(480);
    midi.Tempo(0, 500000);
    midi.Tempo(1920, 250000);
    midi.Tempo(3840, 1000000);
    midi.Note(72, 0, 120);    // medium: not in the easy chart
    midi.Note(60, 0, 120);    // fret 0 at 0 ms
    midi.Note(61, 480, 120);  // a chord of frets 1 and 3 at 500 ms
    midi.Note(63, 480, 100);
    midi.Note(64, 960, 960);   // fret 4 held two beats: 1000 to 2000 ms
    midi.Note(62, 2401, 100);  // 2000 + 481 x 250000 / 480 us = 2250.52 ms
    midi.Note(62, 3600, 960);  // held across the change to 60 bpm: 2875 to 4500 ms
    midi.Note(60, 5760, 120);  // after a rest of 2500 ms: 7000 ms
    const std::string path = (dataDir / "notes.mid").string();
    EXPECT_TRUE(midi.Save(path));
    std::string error;
    std::optional<MidiChart> chart = ReadMidiChart(path, error);
    EXPECT_TRUE(chart) << error;
    return chart ? *chart : MidiChart{};
  }

  static std::vector<std::string> Rows(const ConvertedChart& chart) {
    std::vector<std::string> rows;
    std::istringstream text(ChartText(chart.rows, "test"));
    std::string line;
    for (int i = 0; std::getline(text, line); ++i)
      if (i >= 2) rows.push_back(line);
    return rows;
  }
};

TEST_F(ChartConvertTest, TempoChangesPlaceEveryTickExactly) {
  const MidiChart midi = Write();
  struct Case {
    int tick;
    int64_t us;
    int ms;
  } cases[] = {{0, 0, 0},
               {480, 500000, 500},
               {1920, 2000000, 2000},
               {2401, 2250521, 2251},  // rounded once, from the exact sum
               {3840, 3000000, 3000},
               {4560, 4500000, 4500},
               {5760, 7000000, 7000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    EXPECT_EQ(midi.tempo.Microseconds(c.tick), c.us);
    EXPECT_EQ(midi.tempo.Milliseconds(c.tick), c.ms);
  }
}

TEST_F(ChartConvertTest, NotesBecomeScorePointsWithCoinsJumpsAndDamage) {
  const ConvertedChart chart = ConvertChart(Write(), Difficulty::Easy, 10000);
  EXPECT_EQ(Rows(chart), (std::vector<std::string>{
                             "0,,1,0,,,1,",      // fret 0 of five: line 0; the start strike at 1 ms
                             "256,,500,0,,,1,",  // the chord, at the middle of frets 1 and 3
                             "512,,1000,2000,,,1,",  // a sustain ends at its release
                             "512,,1500,0,,,2,",     // its coin a beat in; none at the release
                             "256,,2251,0,,,1,",
                             "256,,2875,4500,,,1,",  // the sustain across the tempo change
                             "256,,3500,0,,,2,",
                             // over the rest, landing 400 ms before the strike at 7000 ms
                             "256,,4600,0,,,4,!LJump_2000_6_0", "0,,7000,0,,,1,",
                             "256,,7000,0,,,3,",  // outer lane, nothing inside: the middle is hit
                         }));
  EXPECT_EQ(chart.chords, 6);
  EXPECT_EQ(chart.coins, 2);
  EXPECT_EQ(chart.jumps, 1);
  EXPECT_EQ(chart.damages, 1);
  EXPECT_EQ(
      MapText(chart.map),
      "MapID,startTime,endTime,yChange\n3,0,1000,0\n4,1000,2000,0\n4,2000,3000,0\n4,3000,4000,0\n4,"
      "4000,5000,0\n4,5000,6000,0\n4,6000,7000,0\n4,7000,8000,0\n4,8000,9000,0\n4,9000,10000,0");

  // The game's reader takes the text as written.
  const std::vector<Point> points = Point::Parsing(ChartText(chart.rows, "test"), 2, 0, 3000);
  ASSERT_EQ(points.size(), chart.rows.size());
  EXPECT_EQ(points[2].line, 512);
  EXPECT_EQ(points[2].StartTime, 1000);
  EXPECT_EQ(points[2].EndTime, 2000);
  EXPECT_EQ(points[2].FixedPoint, 1);
  EXPECT_EQ(points[7].pointType, 4);
  EXPECT_EQ(points[7].boomEventKey, "!LJump_2000_6_0");
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(ChartConvertTest, NothingOutlastsTheSongEnd) {
  const MidiChart midi = Write();
  struct Case {
    int songEndMs;
    std::vector<std::string> rows;
    std::string map;
  } cases[] = {
      {2600,
       {"0,,1,0,,,1,", "256,,500,0,,,1,", "512,,1000,2000,,,1,", "512,,1500,0,,,2,",
        "256,,2251,0,,,1,"},
       "3,0,1000,0\n4,1000,2000,0\n4,2000,2600,0"},
      {3200,
       {"0,,1,0,,,1,", "256,,500,0,,,1,", "512,,1000,2000,,,1,", "512,,1500,0,,,2,",
        "256,,2251,0,,,1,", "256,,2875,3199,,,1,"},  // the sustain is cut, its coin dropped
       "3,0,1000,0\n4,1000,2000,0\n4,2000,3000,0\n4,3000,3200,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.songEndMs);
    const ConvertedChart chart = ConvertChart(midi, Difficulty::Easy, c.songEndMs);
    EXPECT_EQ(Rows(chart), c.rows);
    EXPECT_EQ(MapText(chart.map), "MapID,startTime,endTime,yChange\n" + c.map);
  }
}

TEST_F(ChartConvertTest, FretsSpreadOverTheRoadByTheHighestFretInUse) {
  MidiWriter midi(96);
  midi.Note(84, 0, 10);  // hard, frets 0 to 2 only
  midi.Note(85, 96, 10);
  midi.Note(86, 192, 10);
  midi.Note(84, 288, 10);  // a chord of frets 0 and 1 lies between their lanes
  midi.Note(85, 288, 10);
  const std::string path = (dataDir / "three.mid").string();
  ASSERT_TRUE(midi.Save(path));
  std::string error;
  const std::optional<MidiChart> read = ReadMidiChart(path, error);
  ASSERT_TRUE(read) << error;
  // No tempo event: 120 bpm, 96 ticks a beat.
  EXPECT_EQ(Rows(ConvertChart(*read, Difficulty::Hard, 5000)),
            (std::vector<std::string>{"0,,1,0,,,1,", "256,,500,0,,,1,", "512,,1000,0,,,1,",
                                      "128,,1500,0,,,1,"}));
  EXPECT_TRUE(ConvertChart(*read, Difficulty::Easy, 5000).rows.empty());
}

TEST_F(ChartConvertTest, AFileThatIsNoMidiIsRefused) {
  const std::string path = (dataDir / "broken.mid").string();
  std::ofstream(path) << "not a MIDI file";
  std::string error;
  EXPECT_FALSE(ReadMidiChart(path, error));
  EXPECT_NE(error.find("broken.mid"), std::string::npos);
  EXPECT_NE(error.find("MThd signature not found"), std::string::npos) << error;
}

}  // namespace
}  // namespace song_convert_test
