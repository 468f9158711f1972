/*
 * Reorders the input by bit-reversed index, then combines blocks of doubling length in place until
 * one block spans the data.
 */
#include "engine/audio/fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

void Fft(std::span<std::complex<double>> a) {
  const size_t n = a.size();
  if (n < 2) return;
  // j is i with its bits reversed: of 8 elements, 1 (001) swaps with 4 (100). Testing i < j swaps
  // each pair once.
  for (size_t i = 1, j = 0; i < n; ++i) {  // bit-reversal permutation
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (size_t k = 0; k < len / 2; ++k) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace engine
