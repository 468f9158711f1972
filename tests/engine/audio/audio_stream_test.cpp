/*
 * Compares clips that are decoded piece by piece while they are read with the same files decoded
 * in one go. The fixture loads each file both ways by changing one length limit, and the whole
 * decode then serves as the reference for length, samples and spectra. Reads run in order, jump
 * about and wrap past the end, since a streamed clip has to move its decoder where a whole one
 * just indexes memory. Further tests bound the memory a stream holds, check that it refuses
 * writes, and check which files are streamed at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_decode.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_test_util.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "support/engine_fixture.h"

namespace {
using audiotest::ClipPath;
using engine::AudioClip;

// After a seek libmpg123's filter bank starts in another phase, which moves a value by a unit
// in its last place (below 2e-7); Vorbis matches exactly.
constexpr float kSampleTolerance = 1e-6f;

// Stops at the first value that is too far off and names its index. The sizes are compared first
// because the loop indexes both vectors by the length of one.
testing::AssertionResult SameSamples(const std::vector<float>& got, const std::vector<float>& want,
                                     float tolerance) {
  if (got.size() != want.size()) return testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < got.size(); ++i)
    if (std::fabs(got[i] - want[i]) > tolerance)
      return testing::AssertionFailure() << "value " << i << ": " << got[i] << " vs " << want[i];
  return testing::AssertionSuccess();
}

// Each compressed test clip twice: streamed from its file, and decoded whole as the reference.
class AudioStreamTest : public testing_support::EngineTest,
                        public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A limit of 0 makes any compressed file with sound in it stream, while the engine's own limit
    // is long enough for these short clips to be decoded whole. The assertions below stop a test
    // from comparing two clips of the same kind.
    streamed = Load(0.0);
    whole = Load(engine::kStreamLongerThanSeconds);
    ASSERT_TRUE(streamed && streamed->isStreamed());
    ASSERT_TRUE(whole && !whole->isStreamed());
  }
  // The world adopts the clip, so tests hold a plain pointer and do not free it. A failed decode
  // gives null, which SetUp catches.
  AudioClip* Load(double streamLongerThanSeconds) {
    engine::DecodeResult result =
        engine::DecodeAudioFile(ClipPath(GetParam()), streamLongerThanSeconds);
    if (!result) return nullptr;
    return engine::World::Current().Adopt(engine::ClipFromDecode(GetParam(), std::move(result)));
  }
  // The offset counts frames, but the number of values counts floats over all channels: 100 frames
  // of stereo need 200.
  static std::vector<float> Data(AudioClip& clip, int offset, size_t values) {
    std::vector<float> out(values);
    EXPECT_TRUE(clip.GetData(out, offset));
    return out;
  }
  engine::AudioSource* PlayAt(AudioClip* clip, int sample) {
    auto* source = engine::GameObject::New("Source")->AddComponent<engine::AudioSource>();
    source->set_clip(clip);
    source->set_timeSamples(sample);
    source->Play();
    return source;
  }
  AudioClip* streamed = nullptr;
  AudioClip* whole = nullptr;
};

TEST_P(AudioStreamTest, KeepsTheExactLengthAndFormat) {
  EXPECT_EQ(streamed->samples(), whole->samples());
  EXPECT_EQ(streamed->channels(), whole->channels());
  EXPECT_EQ(streamed->frequency(), whole->frequency());
  EXPECT_DOUBLE_EQ(streamed->lengthAsDouble(), whole->lengthAsDouble());
  EXPECT_EQ(streamed->loadState(), engine::AudioDataLoadState::Loaded);
}

// Reads in play order, jumps back and forth (each a seek of the decoder) and across the end give
// exactly the values of the whole decode.
TEST_P(AudioStreamTest, ReadsFromAnySampleMatchTheWholeDecode) {
  const int frames = whole->samples();
  const size_t channels = static_cast<size_t>(whole->channels());
  const size_t all = static_cast<size_t>(frames) * channels;
  // This first pass runs from start to end without a jump, so it must match exactly; the tolerance
  // is only for reads after a seek.
  EXPECT_EQ(Data(*streamed, 0, all), Data(*whole, 0, all)) << "the whole clip, in order";
  log->Clear();
  // The order matters, as each read begins away from where the one before it stopped. The read at
  // frames - 700 takes 700 frames up to the end and 1300 from the start, {4095, 2} crosses frame
  // 4096, and the last read repeats the third after others have come between.
  struct Read {
    int offset;
    size_t frames;
  } reads[] = {{frames - 1, 1},      {0, 1},    {frames / 2 + 1, 4096}, {1, 8191},
               {frames - 700, 2000},  // wraps to the start
               {frames / 3, 4097},   {4095, 2}, {frames / 2 + 1, 4096}};
  for (const Read& r : reads) {
    SCOPED_TRACE(r.offset);
    EXPECT_TRUE(SameSamples(Data(*streamed, r.offset, r.frames * channels),
                            Data(*whole, r.offset, r.frames * channels), kSampleTolerance));
  }
  // Steps of 997 frames from the last one down, so each read lies before the one just made.
  for (int frame = frames - 1; frame >= 0; frame -= 997)  // backwards, sample by sample
    for (int c = 0; c < whole->channels(); ++c)
      ASSERT_NEAR(streamed->Sample(frame, c), whole->Sample(frame, c), kSampleTolerance) << frame;
  // Covers the jumping reads alone, as the log was cleared after the pass in order.
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_P(AudioStreamTest, TheSpectrumAtThePlayPositionMatchesTheWholeDecode) {
  const int frames = whole->samples();
  // The starts cover the beginning of the clip, where few samples lie before the play position,
  // then its middle and a stretch near its end.
  for (int start : {0, 4095, frames / 2 + 17, frames - 9000}) {
    SCOPED_TRACE(start);
    engine::AudioSource* a = PlayAt(streamed, start);
    engine::AudioSource* b = PlayAt(whole, start);
    for (int frame = 0; frame < 6; ++frame) {
      Step();
      // Spectra can be compared only at equal positions, so a drift between the sources is
      // reported here first.
      ASSERT_EQ(a->timeSamples(), b->timeSamples());
      for (size_t bins : {64u, 1024u, 4096u}) {
        for (int channel = 0; channel < whole->channels(); ++channel) {
          std::vector<float> fromStream(bins), fromWhole(bins);
          a->GetSpectrumData(fromStream, channel, engine::FFTWindow::BlackmanHarris);
          b->GetSpectrumData(fromWhole, channel, engine::FFTWindow::BlackmanHarris);
          // The tolerance follows the strongest bin: a peak of 0.5 allows 5e-6. An all-zero
          // reference allows no difference.
          const float peak = *std::max_element(fromWhole.begin(), fromWhole.end());
          ASSERT_TRUE(SameSamples(fromStream, fromWhole, peak * 1e-5f))
              << bins << " bins, channel " << channel;
        }
      }
    }
    // Removes this pair of sources before the next start; the two clips stay for reuse.
    engine::Object::DestroyImmediate(a->gameObject());
    engine::Object::DestroyImmediate(b->gameObject());
  }
}

TEST_P(AudioStreamTest, HoldsOnlyAFewBlocksAndCannotBeWritten) {
  const size_t all = static_cast<size_t>(whole->samples() * whole->channels());
  // Read just for its effect: the stream has passed over the whole clip, so whatever it keeps is
  // held now.
  Data(*streamed, 0, all);
  // The bound is a fixed number of blocks times the frames in a block, the channels and the size
  // of a float, so it does not grow with the length of the clip.
  EXPECT_LE(streamed->bytesHeld(), engine::StreamedPcm::kBlocksKept *
                                       engine::StreamedPcm::kBlockFrames *
                                       static_cast<size_t>(whole->channels()) * sizeof(float));
  EXPECT_GE(whole->bytesHeld(), all * sizeof(float));
  log->Clear();
  // A refused write returns false and logs an error.
  EXPECT_FALSE(streamed->SetData(std::vector<float>(4, 0.5f), 0));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "streamed clip"));
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioStreamTest,
                         testing::Values("tone440_1s.mp3", "tone440_1s.ogg",
                                         "stereo440_880_48k.mp3", "stereo440_880_48k.ogg"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "tone440_1s.mp3" becomes "tone440_1s_mp3".
                           std::string n = info.param;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });

// Long songs stream; short sounds, and every WAV, are decoded whole.
TEST(AudioStreamChoiceTest, OnlyLongCompressedFilesStream) {
  // The limit must be exceeded, not just met: the one-second MP3 streams above 0.99 but not above
  // 1.0. The WAV stays whole even with a limit of 0.
  struct Case {
    const char* file;
    double streamLongerThan;
    bool streamed;
  } cases[] = {{"tone440_1s.mp3", 0.99, true},
               {"tone440_1s.mp3", 1.0, false},
               {"tone440_1s.ogg", 0.5, true},
               {"tone440_1s.ogg", engine::kStreamLongerThanSeconds, false},
               {"tone440_1s.wav", 0.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " above " + std::to_string(c.streamLongerThan));
    engine::DecodeResult result = engine::DecodeAudioFile(ClipPath(c.file), c.streamLongerThan);
    ASSERT_TRUE(result) << result.error;
    // A successful result carries either a stream or the decoded samples, never both.
    EXPECT_EQ(result.stream != nullptr, c.streamed);
    EXPECT_EQ(result.pcm.has_value(), !c.streamed);
  }
}

}  // namespace
