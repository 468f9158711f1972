/*
 * Turns a block of samples into bin magnitudes by applying a window, running the FFT and scaling
 * by the window's sum.
 */
#include "engine/audio/audio_spectrum.h"

#include <complex>
#include <vector>

#include "engine/audio/fft.h"

namespace engine {

bool IsValidSpectrumSize(size_t bins) {
  // A power of two shares no bit with its predecessor: 64 & 63 is 0, but 96 & 95 is 64.
  return bins >= 64 && bins <= 8192 && (bins & (bins - 1)) == 0;
}

void ComputeSpectrum(std::span<const float> signal, FFTWindow window, std::span<float> out) {
  const size_t n = signal.size();
  std::vector<std::complex<double>> data(n);
  double windowSum = 0;
  for (size_t i = 0; i < n; ++i) {
    double w = FFTWindowValue(window, static_cast<int>(i), static_cast<int>(n));
    windowSum += w;
    data[i] = signal[i] * w;
  }
  Fft(data);
  // One-sided: a sine's energy is split between bin k and n - k.
  const double scale = windowSum > 0 ? 2.0 / windowSum : 0.0;
  for (size_t k = 0; k < out.size(); ++k)
    out[k] = k < n ? static_cast<float>(std::abs(data[k]) * scale) : 0.0f;
}

}  // namespace engine
