#pragma once
#include <complex>
#include <span>

namespace engine {

// In-place radix-2 FFT (forward, unnormalised). The size must be a power of two.
void Fft(std::span<std::complex<double>> data);

}  // namespace engine
