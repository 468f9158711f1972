#include "tools/song_convert/stem_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_decode.h"
#include "support/engine_fixture.h"
#include "support/test_data_path.h"

namespace song_convert_test {
namespace {

using namespace song_convert;

class StemMixerTest : public testing_support::EngineTest {};

// Two stems of a loud tone sum beyond full scale; the mix, written in pieces, decodes through
// the game's own decoder as one clip of the stems' length that follows the bent sum closely,
// also where one piece meets the next.
TEST_F(StemMixerTest, PiecesDecodeAsOneClipOfTheBentSum) {
  const std::string tone = TestDataPath("audio/tone440_1s.ogg");
  const std::string out = (dataDir / "mix.ogg").string();
  constexpr int64_t kPiece = 10000;
  MixedClip clip;
  std::string error;
  ASSERT_TRUE(MixStems({tone, tone}, out, 0.3f, clip, error, kPiece)) << error;
  EXPECT_EQ(clip.samples, 44100);
  EXPECT_EQ(clip.rate, 44100);
  EXPECT_EQ(clip.channels, 1);

  MixedClip read;
  ASSERT_TRUE(ReadOggLength(out, read, error)) << error;
  EXPECT_EQ(read.samples, 44100);

  const engine::DecodeResult source = engine::DecodeAudioFile(tone);
  const engine::DecodeResult mixed = engine::DecodeAudioFile(out);
  ASSERT_TRUE(source) << source.error;
  ASSERT_TRUE(mixed) << mixed.error;
  ASSERT_EQ(mixed.pcm->frames(), 44100);
  // Lossy coding of the bent (harmonic-rich) sum leaves an error of a few hundredths anywhere;
  // a join of two pieces adds no click of its own.
  double worstAway = 0, worstAtJoin = 0, peak = 0;
  for (int i = 0; i < 44100; ++i) {
    const float sum = 2 * source.pcm->samples[static_cast<size_t>(i)];
    const float a = std::fabs(sum);
    const float bent =
        a <= 0.8f ? sum : std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), sum);
    const double diff = std::fabs(mixed.pcm->samples[static_cast<size_t>(i)] - bent);
    const int64_t k = i % kPiece;
    double& worst = k < 1024 || k > kPiece - 1024 ? worstAtJoin : worstAway;
    worst = std::max(worst, diff);
    peak =
        std::max(peak, static_cast<double>(std::fabs(mixed.pcm->samples[static_cast<size_t>(i)])));
  }
  EXPECT_LT(worstAway, 0.1);
  EXPECT_LT(worstAtJoin, worstAway * 1.5);
  EXPECT_GT(peak, 0.9);  // the sum is bent, not scaled down, and stays near full scale
  EXPECT_LT(peak, 1.1);
}

TEST_F(StemMixerTest, StemsThatCannotBeMixedAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::string> stems;
    const char* says;
  } cases[] = {
      {"rates differ",
       {TestDataPath("audio/tone440_1s.ogg"), TestDataPath("audio/stereo440_880_48k.ogg")},
       "plays at 48000 Hz, the others at 44100"},
      {"a stem is missing", {TestDataPath("audio/none.ogg")}, "cannot read the Ogg Vorbis stem"},
      {"a stem is no Ogg file",
       {TestDataPath("audio/tone440_1s.wav")},
       "cannot read the Ogg Vorbis stem"},
      {"no stems", {}, "no stems"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MixedClip clip;
    std::string error;
    const std::string out = (dataDir / "refused.ogg").string();
    EXPECT_FALSE(MixStems(c.stems, out, 0.3f, clip, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace song_convert_test
