#pragma once
#include <span>

#include "engine/audio/fft_window.h"

namespace engine {

// Magnitude spectrum of `signal` (2 × out.size() samples, the newest last) into out.size()
// bins from 0 Hz up to half the sample rate: bin k is at k × rate / signal.size() Hz.
// Normalised by the window's sum, so a full-scale sine centred on a bin reads 1 there.
void ComputeSpectrum(std::span<const float> signal, FFTWindow window, std::span<float> out);

// True for the sizes the spectrum accepts: a power of two from 64 to 8192.
bool IsValidSpectrumSize(size_t bins);

}  // namespace engine
