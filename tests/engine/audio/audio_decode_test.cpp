/*
 * Turns audio bytes into samples by three routes: DecodeAudio on memory, LoadAudioClip on a path
 * or file URL, and the content loader registered for AudioClip. Inputs are stored tones, WAVs
 * built from known values and damaged files written to dataDir, so results can be held against
 * exact counts, tone frequencies or the values put in. Failures are judged by a null or failed
 * clip plus the log, which is cleared between cases where errors are counted. The last test covers
 * reading and writing a clip's own buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/resource_loader.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_decode.h"
#include "engine/audio/audio_test_util.h"
#include "support/engine_fixture.h"

namespace {
using audiotest::ClipPath;
using engine::AudioClip;

class AudioDecodeTest : public testing_support::EngineTest {
 protected:
  // Returns the full path as the string the loaders take.
  std::string Write(const std::string& name, const std::string& bytes) {
    auto path = dataDir / name;
    audiotest::WriteBytes(path, bytes);
    return path.string();
  }
};

// Sample counts as `soxi -s` reported them when tools/make_test_clips.sh made the clips (for
// the MP3s, the count of the WAV they were encoded from: their LAME tag makes decoding gapless).
struct ClipCase {
  const char* file;
  // Counts frames, not values over all channels: 24000 at 48000 Hz is half a second, though a
  // stereo clip then holds 48000 values.
  int samples;
  int channels;
  int frequency;
  // rightHz is read only for two channels, so mono cases leave it 0.
  int leftHz, rightHz;
};

// Names the case in test output (the default prints raw bytes, padding included).
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.file; }

class ClipFiles : public AudioDecodeTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(ClipFiles, DecodeToTheExactLengthAndFormat) {
  const ClipCase& c = GetParam();
  AudioClip* clip = engine::LoadAudioClip(ClipPath(c.file));
  ASSERT_NE(clip, nullptr) << log->Messages(engine::LogType::Error).front();
  EXPECT_EQ(clip->samples(), c.samples);
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frequency(), c.frequency);
  EXPECT_DOUBLE_EQ(clip->lengthAsDouble(), static_cast<double>(c.samples) / c.frequency);
  EXPECT_EQ(clip->loadState(), engine::AudioDataLoadState::Loaded);
  EXPECT_EQ(clip->name(), std::filesystem::path(c.file).stem().string());

  // The content is the tone, channels in order: a sine of f Hz crosses zero 2·f times a second.
  const double seconds = clip->lengthAsDouble();
  // 440 Hz for one second gives 880 crossings. In the half-second stereo clips the left gives 440
  // and the right 880, so swapped channels miss by far more than the 4 allowed.
  EXPECT_NEAR(audiotest::ZeroCrossings(*clip, 0), 2 * c.leftHz * seconds, 4);
  if (c.channels == 2) {
    EXPECT_NEAR(audiotest::ZeroCrossings(*clip, 1), 2 * c.rightHz * seconds, 4);
  }
  float peak = 0;
  // GetData fills interleaved values, so the buffer needs frames times channels.
  std::vector<float> all(static_cast<size_t>(clip->samples() * clip->channels()));
  ASSERT_TRUE(clip->GetData(all, 0));
  for (float v : all) peak = std::max(peak, std::fabs(v));
  // -1 dBFS is 10^(-1/20), about 0.891; the margin leaves room for lossy coding.
  EXPECT_NEAR(peak, 0.891f, 0.05f);  // made at -1 dBFS
}

INSTANTIATE_TEST_SUITE_P(
    Audio, ClipFiles,
    testing::Values(ClipCase{"tone440_1s.wav", 44100, 1, 44100, 440, 0},
                    ClipCase{"tone440_1s.mp3", 44100, 1, 44100, 440, 0},
                    ClipCase{"tone440_1s.ogg", 44100, 1, 44100, 440, 0},
                    ClipCase{"stereo440_880_48k.mp3", 24000, 2, 48000, 440, 880},
                    ClipCase{"stereo440_880_48k.ogg", 24000, 2, 48000, 440, 880}),
    [](const testing::TestParamInfo<ClipCase>& info) {
      // Test names may hold only letters, digits and underscores, so the dot is replaced. The
      // extension stays in, since tone440_1s alone would name three cases.
      std::string n = info.param.file;
      std::replace(n.begin(), n.end(), '.', '_');
      return n;
    });

// Integer and float WAV layouts decode to the written values within their resolution.
TEST_F(AudioDecodeTest, WavSampleLayouts) {
  // Six values fill six mono or three stereo frames, so one list suits both channel counts. None
  // reaches 1.0, which signed integer samples can't hold exactly.
  const std::vector<double> values = {0.0, 0.5, -0.5, 0.25, -0.75, 0.999};
  struct Layout {
    audiotest::WavLayout format;
    // Each integer tolerance lies above one step of its format: an 8-bit step is 1/128, about
    // 0.0078, under 0.01; a 16-bit step is about 0.00003, under 0.0001.
    double tolerance;
  } layouts[] = {
      {{1, 8, 1, 22050, false}, 1.0 / 100}, {{1, 16, 2, 44100, false}, 1e-4},
      {{1, 24, 1, 48000, false}, 1e-6},     {{1, 24, 2, 96000, true}, 1e-6},
      {{1, 32, 2, 44100, false}, 1e-7},     {{3, 32, 1, 44100, false}, 1e-7},
      {{3, 64, 2, 8000, false}, 1e-7},      {{3, 32, 2, 44100, true}, 1e-7},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE("tag " + std::to_string(l.format.tag) + ", " + std::to_string(l.format.bits) +
                 " bits, " + std::to_string(l.format.channels) + " channels" +
                 (l.format.extensible ? ", extensible" : ""));
    std::string bytes = audiotest::MakeWav(l.format, values);
    engine::DecodeResult r =
        engine::DecodeAudio({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.pcm->channels, l.format.channels);
    EXPECT_EQ(r.pcm->frequency, l.format.rate);
    // Must stop the test on a mismatch, because the loop below indexes samples by the length of
    // values. The size counts values over all channels.
    ASSERT_EQ(r.pcm->samples.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
      EXPECT_NEAR(r.pcm->samples[i], values[i], l.tolerance) << i;
  }
}

// Broken files of every kind give a null clip and a logged error that says what is wrong.
TEST_F(AudioDecodeTest, BrokenFilesGiveNullAndAnError) {
  const std::string wav = audiotest::ReadBytes(ClipPath("tone440_1s.wav"));
  const std::string mp3 = audiotest::ReadBytes(ClipPath("tone440_1s.mp3"));
  const std::string ogg = audiotest::ReadBytes(ClipPath("tone440_1s.ogg"));
  std::string adpcm = audiotest::MakeWav({1, 16, 1, 44100, false}, {0.0, 0.1});
  // The 12-byte RIFF header and 8-byte chunk header put the low byte of the little-endian tag at
  // 20.
  adpcm[20] = 2;  // format tag 2: a compressed layout
  std::string noise;
  // A fixed formula, starting 13, 151, 38, so the noise is the same in every run.
  for (int i = 0; i < 4000; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
  // The name is both the file written and a text the error must contain; why is the fragment that
  // tells one cause from another.
  struct Broken {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty.wav", "", "empty"},
      {"text.mp3", std::string(3000, 'x'), "no MPEG audio frame"},
      {"noise.ogg", noise, "not an Ogg stream"},
      {"noise.wav", noise, "not a RIFF WAVE file"},
      {"header_only.wav", wav.substr(0, 30), "truncated"},
      {"cut_data.wav", wav.substr(0, wav.size() / 2), "truncated"},
      {"adpcm.wav", adpcm, "unsupported sample format"},
      {"cut_header.mp3", mp3.substr(0, 100), "no MPEG audio frame"},
      {"cut_half.mp3", mp3.substr(0, mp3.size() / 2), "truncated"},
      {"cut_header.ogg", ogg.substr(0, 100), "truncated"},
      {"cut_half.ogg", ogg.substr(0, ogg.size() / 2), "truncated"},
      {"riff_only.ogg", "RIFF", "not an Ogg stream"},
  };
  for (const Broken& b : cases) {
    SCOPED_TRACE(b.name);
    log->Clear();
    EXPECT_EQ(engine::LoadAudioClip(Write(b.name, b.bytes)), nullptr);
    // Exactly one error: a failure logged by both the decoder and its caller would count two. It
    // also guards the index into the messages below.
    ASSERT_EQ(log->Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, b.why))
        << log->Messages(engine::LogType::Error)[0];
    EXPECT_TRUE(log->Contains(engine::LogType::Error, b.name));
  }
}

TEST_F(AudioDecodeTest, AddressesAreLocalPathsOrFileUrlsOnly) {
  std::string path = ClipPath("tone440_1s.wav");
  AudioClip* clip = engine::LoadAudioClip("file://" + path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "tone440_1s");
  EXPECT_NE(engine::LoadAudioClip("file://localhost" + path), nullptr);

  // The last two point at a file that exists, so it is the foreign host and the missing double
  // slash that get refused.
  const std::string refusedAddresses[] = {"http://127.0.0.1/tone.wav",
                                          "https://example.invalid/a.mp3", "ftp://host/a.ogg",
                                          "file://otherhost" + path, "file:" + path};
  for (const std::string& refused : refusedAddresses) {
    SCOPED_TRACE(refused);
    log->Clear();
    EXPECT_EQ(engine::LoadAudioClip(refused), nullptr);
    EXPECT_EQ(log->Count(engine::LogType::Error), 1);
  }
  log->Clear();
  EXPECT_EQ(engine::LoadAudioClip((dataDir / "missing.mp3").string()), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "missing.mp3"));
}

TEST_F(AudioDecodeTest, ContentLoaderReadsEveryAudioExtension) {
  // Found by the address of the type object, so the test doesn't depend on the order of
  // registration.
  const engine::ResourceLoader* loader = nullptr;
  for (const auto& l : engine::ResourceLoaders::All())
    if (l.kind == &AudioClip::StaticType()) loader = &l;
  ASSERT_NE(loader, nullptr);
  for (const char* ext : {".mp3", ".wav", ".ogg"}) {
    EXPECT_TRUE(engine::ResourceLoaders::Handles(*loader, ext)) << ext;
    // The first argument is the file to read, the second the content name, which is what the error
    // for bad.mp3 is searched for below.
    auto obj = loader->load(ClipPath(std::string("tone440_1s") + ext), "Audio/tone440_1s");
    auto* clip = dynamic_cast<AudioClip*>(obj.get());
    ASSERT_NE(clip, nullptr) << ext;
    EXPECT_EQ(clip->samples(), 44100) << ext;
  }
  EXPECT_EQ(loader->load(Write("bad.mp3", "garbage"), "Audio/bad"), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Audio/bad"));
}

// A song-sized compressed file is only looked at when it is loaded as content: it opens on the
// first use of its data and then reads as a decode made at once; a broken one fails then, once,
// with its name in the error.
TEST_F(AudioDecodeTest, ContentLoaderOpensLongFilesOnFirstUse) {
  const engine::ResourceLoader* loader = nullptr;
  for (const auto& l : engine::ResourceLoaders::All())
    if (l.kind == &AudioClip::StaticType()) loader = &l;
  ASSERT_NE(loader, nullptr);
  const std::string frames = audiotest::ReadBytes(ClipPath("tone440_1s.mp3"));
  // Grows by whole copies until it reaches 1 MiB, so no copy is cut.
  std::string song;
  while (song.size() < 1024 * 1024) song += frames;  // MPEG frames join into a longer stream
  const std::string songPath = Write("song.mp3", song);
  // As large as the song, so load still returns a clip for it; the short bad.mp3 in the test above
  // gives null at once.
  const std::string noisePath = Write("noise.ogg", std::string(1024 * 1024, 'n'));

  auto obj = loader->load(songPath, "Songs/song");
  auto* clip = dynamic_cast<AudioClip*>(obj.get());
  ASSERT_NE(clip, nullptr);
  // State and bytes held must be read before samples(), because asking for the length is a first
  // use and opens the file.
  EXPECT_EQ(clip->loadState(), engine::AudioDataLoadState::Unloaded);
  EXPECT_EQ(clip->bytesHeld(), 0u);
  // A separate decode of the same file; at this length it yields a stream to read from and not a
  // block of samples.
  engine::DecodeResult reference = engine::DecodeAudioFile(songPath);
  ASSERT_TRUE(reference.stream);
  EXPECT_EQ(clip->samples(), reference.stream->frames());
  EXPECT_EQ(clip->loadState(), engine::AudioDataLoadState::Loaded);
  EXPECT_TRUE(clip->isStreamed());
  const size_t values = 3000 * static_cast<size_t>(clip->channels());
  std::vector<float> got(values), want(values);
  // Starts 44100 frames in, about where the first copy ends, so the read tests seeking and the
  // join. Values must match exactly, since both sides decode the same bytes.
  ASSERT_TRUE(clip->GetData(got, 44100));
  reference.stream->Read(want, 44100);
  EXPECT_EQ(got, want);

  auto broken = loader->load(noisePath, "Songs/noise");
  auto* noise = dynamic_cast<AudioClip*>(broken.get());
  ASSERT_NE(noise, nullptr);
  // Nothing is logged yet: the load hasn't tried to decode. samples() on the next line does, and
  // gives 0 on failure.
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
  EXPECT_EQ(noise->samples(), 0);
  EXPECT_FLOAT_EQ(noise->length(), 0.0f);
  EXPECT_EQ(noise->loadState(), engine::AudioDataLoadState::Failed);
  EXPECT_FALSE(noise->GetData(got, 0));
  EXPECT_EQ(log->Count(engine::LogType::Error), 2);  // the decode, once; then the refused read
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "noise.ogg"));
}

TEST_F(AudioDecodeTest, ClipDataWrapsAroundAndRejectsBadOffsets) {
  // Four frames of two channels, eight values in all.
  AudioClip* clip = AudioClip::Create("made", 4, 2, 8000);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000);
  std::vector<float> in = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(clip->SetData(in, 0));
  std::vector<float> out(6);
  ASSERT_TRUE(clip->GetData(out, 3));  // frame 3, then wraps to frames 0 and 1
  EXPECT_EQ(out, (std::vector<float>{7, 8, 1, 2, 3, 4}));
  // Two frames written at frame 3: -1, -2 land there and -3, -4 wrap to frame 0. The read from 0
  // then gives -3, -4 and the untouched 3, 4, 5, 6.
  ASSERT_TRUE(clip->SetData(std::vector<float>{-1, -2, -3, -4}, 3));
  ASSERT_TRUE(clip->GetData(out, 0));
  EXPECT_EQ(out, (std::vector<float>{-3, -4, 3, 4, 5, 6}));

  // Valid offsets are 0 to 3. Data may wrap past the end, but an offset equal to the frame count
  // is refused, and each refusal logs one error.
  EXPECT_FALSE(clip->GetData(out, 4));
  EXPECT_FALSE(clip->SetData(in, -1));
  EXPECT_EQ(log->Count(engine::LogType::Error), 2);
  // Comes after the error count, so anything Create logs can't disturb it. Zero frames or a zero
  // rate gives no clip.
  EXPECT_EQ(AudioClip::Create("empty", 0, 1, 44100), nullptr);
  EXPECT_EQ(AudioClip::Create("no rate", 10, 1, 0), nullptr);
}

}  // namespace
