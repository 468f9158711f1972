/*
 * Tests the spectrum a playing source reports, from the window functions up to whole audio files.
 * A source is placed inside a clip and started, then asked for magnitudes, and the strongest bin
 * is compared with the one the tone's frequency predicts. Bins divide the range from 0 to half the
 * clip's frequency evenly, which is the basis of the expected numbers. Generated sines check the
 * scale of the magnitudes, and refused requests must still overwrite the caller's buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_test_util.h"
#include "engine/audio/fft_window.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {
using engine::FFTWindow;

// Values worked out by hand from each window's formula, for 9 points (n / (N-1) = 0, ¼, ½, 1).
TEST(FFTWindowTest, DefinitionsAtKnownPoints) {
  // Point 2 of 9 lies at 2/8, a quarter of the way. There Blackman gives 0.42 - 0.5·cos(π/2) +
  // 0.08·cos(π) = 0.34, and Hamming gives 0.54 because its cosine term vanishes.
  struct Row {
    FFTWindow window;
    double at0, atQuarter, atCentre, atEnd;
  } rows[] = {
      {FFTWindow::Rectangular, 1, 1, 1, 1},
      {FFTWindow::Triangle, 0, 0.5, 1, 0},
      {FFTWindow::Hamming, 0.08, 0.54, 1, 0.08},
      {FFTWindow::Hanning, 0, 0.5, 1, 0},
      {FFTWindow::Blackman, 0, 0.34, 1, 0},
      {FFTWindow::BlackmanHarris, 0.00006, 0.21747, 1, 0.00006},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.window));
    EXPECT_NEAR(engine::FFTWindowValue(r.window, 0, 9), r.at0, 1e-12);
    EXPECT_NEAR(engine::FFTWindowValue(r.window, 2, 9), r.atQuarter, 1e-12);
    EXPECT_NEAR(engine::FFTWindowValue(r.window, 4, 9), r.atCentre, 1e-12);
    EXPECT_NEAR(engine::FFTWindowValue(r.window, 8, 9), r.atEnd, 1e-12);
  }
}

class SpectrumTest : public testing_support::EngineTest {
 protected:
  // The seek comes before Play, which starts from a position set while stopped. At 44100 Hz, 0.4 s
  // is sample 17640, well inside a one-second clip.
  engine::AudioSource* PlayAt(engine::AudioClip* clip, double seconds) {
    auto* source = engine::GameObject::New("Visualiser")->AddComponent<engine::AudioSource>();
    source->set_clip(clip);
    source->set_timeSamples(static_cast<int>(clip->frequency() * seconds));
    source->Play();
    return source;
  }
  // Index of the largest value; on a tie the lowest bin wins.
  static int PeakBin(const std::vector<float>& bins) {
    return static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
  }
};

TEST_F(SpectrumTest, ToneFilesPeakInTheirBin) {
  struct Case {
    const char* file;
    int channel;
    double hz;
  } cases[] = {
      {"tone440_1s.wav", 0, 440},        {"tone440_1s.mp3", 0, 440},
      {"tone440_1s.ogg", 0, 440},        {"stereo440_880_48k.ogg", 0, 440},
      {"stereo440_880_48k.ogg", 1, 880}, {"stereo440_880_48k.mp3", 1, 880},
  };
  for (const Case& c : cases) {
    engine::AudioClip* clip = engine::LoadAudioClip(audiotest::ClipPath(c.file));
    ASSERT_NE(clip, nullptr) << c.file;
    engine::AudioSource* source = PlayAt(clip, 0.4);
    for (int bins : {256, 128}) {
      SCOPED_TRACE(std::string(c.file) + " channel " + std::to_string(c.channel) + ", " +
                   std::to_string(bins) + " bins");
      std::vector<float> spectrum(static_cast<size_t>(bins));
      source->GetSpectrumData(spectrum, c.channel, FFTWindow::BlackmanHarris);
      // With 256 bins at 44100 Hz, 440 Hz falls at 440 / 22050 · 256 = 5.1, so bin 5. With 128
      // bins it falls at 2.55, between two bins, which is why a neighbour is accepted.
      const int expected = static_cast<int>(std::lround(c.hz / (clip->frequency() / 2.0) * bins));
      EXPECT_NEAR(PeakBin(spectrum), expected, 1);
      // The peak must also be strong, so that the largest value of a nearly silent spectrum does
      // not pass.
      EXPECT_GT(spectrum[static_cast<size_t>(PeakBin(spectrum))], 0.3f);
    }
  }
}

// A full-scale sine centred on a bin reads 1 there, whatever the window.
TEST_F(SpectrumTest, MagnitudesAreNormalisedToTheSineAmplitude) {
  const int frequency = 44100, bins = 256, bin = 20;
  // Bin 20 of 256 is 20 · 44100 / 512, about 1722.66 Hz. A tone off the bin's centre would read
  // lower, by an amount that depends on the window.
  const double hz = bin * frequency / (2.0 * bins);
  engine::AudioClip* clip = engine::AudioClip::Create("sine", frequency, 1, frequency);
  std::vector<float> data(static_cast<size_t>(frequency));
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<float>(
        std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / frequency));
  clip->SetData(data, 0);
  engine::AudioSource* source = PlayAt(clip, 0.5);
  for (FFTWindow w : {FFTWindow::Rectangular, FFTWindow::Triangle, FFTWindow::Hamming,
                      FFTWindow::Hanning, FFTWindow::Blackman, FFTWindow::BlackmanHarris}) {
    SCOPED_TRACE(static_cast<int>(w));
    std::vector<float> spectrum(bins);
    source->GetSpectrumData(spectrum, 0, w);
    EXPECT_EQ(PeakBin(spectrum), bin);
    EXPECT_NEAR(spectrum[bin], 1.0f, 0.02f);
    // Ten bins away little of the tone may remain, even with the rectangular window, which leaks
    // the furthest.
    EXPECT_LT(spectrum[bin + 10], 0.05f);
  }
  // Volume scales the magnitudes linearly: a quarter of the volume reads a quarter of the
  // amplitude.
  source->set_volume(0.25f);
  std::vector<float> quiet(bins);
  source->GetSpectrumData(quiet, 0, FFTWindow::Hanning);
  EXPECT_NEAR(quiet[bin], 0.25f, 0.01f);
}

TEST_F(SpectrumTest, SilentOrInvalidRequestsGiveZeros) {
  engine::AudioClip* clip = engine::LoadAudioClip(audiotest::ClipPath("tone440_1s.wav"));
  engine::AudioSource* source = PlayAt(clip, 0.5);
  // Filled with 7 so that zeros prove the call wrote the whole buffer.
  std::vector<float> spectrum(256, 7.0f);
  source->Stop();
  source->GetSpectrumData(spectrum, 0, FFTWindow::BlackmanHarris);
  EXPECT_EQ(spectrum, std::vector<float>(256, 0.0f));

  // Playing again, so silence cannot explain the zeros below.
  source->Play();
  // 100 is not a power of two. 32 and 16384 are, but lie outside the accepted sizes and get the
  // same message.
  for (size_t size : {size_t{100}, size_t{32}, size_t{16384}}) {
    std::vector<float> bad(size, 7.0f);
    // Cleared for each size, so an earlier error cannot satisfy the check.
    log->Clear();
    source->GetSpectrumData(bad, 0, FFTWindow::Hamming);
    EXPECT_EQ(bad, std::vector<float>(size, 0.0f));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "power of two")) << size;
  }
}

}  // namespace
