/*
 * Compares the built song resources with the plan and the source folders they come from. The
 * fixture reads the plan anew for each test, and each test then walks all its songs: score points
 * against chords counted in the note file, audio length against the longest source stem, and
 * credit texts against the plan's sources. One loop covers many songs, so SCOPED_TRACE adds the
 * song key to a failure message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/app/app_state.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_decode.h"
#include "run/core/point.h"
#include "song_sources.h"
#include "support/engine_fixture.h"
#include "tools/song_convert/difficulty.h"
#include "tools/song_convert/midi_chart.h"
#include "tools/song_convert/song_pack.h"
#include "tools/song_convert/song_plan.h"
#include "tools/song_convert/stem_mixer.h"

namespace song_convert_test {
namespace {

using namespace song_convert;
namespace fs = std::filesystem;

// The songs the build converted, as the game loads them, against their sources.
class PackagedSongsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    std::optional<SongsPlan> read = ReadSongsPlan(SongsPlanPath(), error);
    // A fatal failure here keeps the test body from running, so the tests can rely on a filled
    // plan.
    ASSERT_TRUE(read) << error;
    plan = *read;
  }
  SongsPlan plan;
};

// A chord (notes struck at one tick) is one score point; counted here from the note file.
TEST_F(PackagedSongsTest, EachChartHoldsOneScorePointPerChordOfItsDifficulty) {
  for (const SongPlan& song : plan.songs) {
    SCOPED_TRACE(song.key);
    std::string error;
    const std::optional<MidiChart> midi =
        ReadMidiChart((fs::path(SongsDir()) / song.folder / "notes.mid").string(), error);
    ASSERT_TRUE(midi) << error;
    // The set folds a chord into one entry: accepted notes at ticks 0, 0 and 480 leave two
    // strikes.
    std::set<int> strikes;
    for (const MidiNote& n : midi->notes)
      if (FretOf(song.difficulty, n.pitch) >= 0) strikes.insert(n.startTick);

    // Songs marked as downloads have their chart among the resources as well, so none is skipped
    // here.
    auto* chart = engine::Resources::Load<engine::TextAsset>("Songs/" + song.key + "/Chart");
    ASSERT_NE(chart, nullptr);
    int scores = 0, damages = 0;
    for (const Point& p : Point::Parsing(chart->text(), 2, 0, 3000)) {
      scores += p.pointType == kScorePoint;
      damages += p.pointType == kDamagePoint;
    }
    EXPECT_EQ(scores, static_cast<int>(strikes.size()));
    EXPECT_GT(damages, 0);  // a run that never steers fails
  }
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(PackagedSongsTest, EachClipIsAsLongAsItsLongestStemToTheSample) {
  // The plan must hold a download song, or the MP3 branch below would pass without having checked
  // anything.
  ASSERT_TRUE(std::any_of(plan.songs.begin(), plan.songs.end(),
                          [](const SongPlan& s) { return s.download; }));
  for (const SongPlan& song : plan.songs) {
    SCOPED_TRACE(song.key);
    int64_t longest = 0;
    for (const std::string& stem : kStemFiles) {
      const fs::path path = fs::path(SongsDir()) / song.folder / stem;
      MixedClip source;
      std::string error;
      // A stem file that doesn't exist is passed over, so a song may have fewer stems than
      // kStemFiles lists.
      if (fs::exists(path) && ReadOggLength(path.string(), source, error))
        longest = std::max(longest, source.samples);
    }
    const fs::path generated = engine::App().generatedRoot;
    if (song.download) {
      // Not packaged: the MP3 file a server offers, read as the game reads a downloaded song.
      EXPECT_FALSE(
          engine::Resources::Exists<engine::AudioClip>("Songs/" + song.key + "/" + song.key));
      const engine::DecodeResult mp3 =
          engine::DecodeAudioFile(DownloadPath(generated.string(), song));
      ASSERT_TRUE(mp3) << mp3.error;
      // The decoder hands back either a stream or fully decoded samples; the length comes from
      // whichever is there.
      EXPECT_EQ(mp3.stream ? mp3.stream->frames() : mp3.pcm->frames(), longest);  // songs stream
      continue;
    }
    const std::string file =
        (generated / "Resources/Songs" / song.key / (song.key + ".ogg")).string();
    MixedClip written;
    std::string error;
    // The file is measured directly first and through the resource loader afterwards, which tells
    // a wrong conversion from a wrong import.
    ASSERT_TRUE(ReadOggLength(file, written, error)) << error;
    EXPECT_EQ(written.samples, longest);

    auto* clip = engine::Resources::Load<engine::AudioClip>("Songs/" + song.key + "/" + song.key);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), longest);
    EXPECT_EQ(clip->frequency(), written.rate);
    engine::Resources::UnloadAsset(clip);
  }
}

TEST_F(PackagedSongsTest, EachSongShipsItsCreditAndLicence) {
  for (const SongPlan& song : plan.songs) {
    SCOPED_TRACE(song.key);
    auto* credits = engine::Resources::Load<engine::TextAsset>("Songs/" + song.key + "/Credits");
    ASSERT_NE(credits, nullptr);
    const PackageCredit& source = plan.sources.at(song.source);
    const std::string text(credits->text());
    EXPECT_NE(text.find(source.copyright), std::string::npos);
    EXPECT_NE(text.find("Licence: " + source.licence), std::string::npos);
    // The licence text is optional in a source; it has to ship only when the plan names a file for
    // it.
    if (!source.licenceFile.empty()) {
      EXPECT_NE(engine::Resources::Load<engine::TextAsset>("Songs/" + song.key + "/Licence"),
                nullptr);
    }
  }
  auto* all = engine::Resources::Load<engine::TextAsset>("Songs/Credits");
  ASSERT_NE(all, nullptr);
  // The combined credits must name the source of every song, downloads included.
  for (const SongPlan& song : plan.songs)
    EXPECT_NE(std::string(all->text()).find(plan.sources.at(song.source).credit),
              std::string::npos);
}

}  // namespace
}  // namespace song_convert_test
