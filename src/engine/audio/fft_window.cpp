/*
 * Computes single window coefficients from cosine sums or a straight ramp, without keeping any
 * state.
 */
#include "engine/audio/fft_window.h"

#include <cmath>
#include <numbers>

namespace engine {

double FFTWindowValue(FFTWindow window, int n, int size) {
  // Avoids dividing by size - 1 when that is zero.
  if (size <= 1) return 1.0;
  const double x = static_cast<double>(n) / (size - 1);  // 0 .. 1 across the window
  const double a = 2.0 * std::numbers::pi * x;
  switch (window) {
    case FFTWindow::Rectangular:
      return 1.0;
    case FFTWindow::Triangle:
      // Five points give 0, 0.5, 1, 0.5, 0.
      return 1.0 - std::abs(2.0 * x - 1.0);
    case FFTWindow::Hamming:
      return 0.54 - 0.46 * std::cos(a);
    case FFTWindow::Hanning:
      return 0.5 - 0.5 * std::cos(a);
    case FFTWindow::Blackman:
      return 0.42 - 0.5 * std::cos(a) + 0.08 * std::cos(2 * a);
    case FFTWindow::BlackmanHarris:
      return 0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) -
             0.01168 * std::cos(3 * a);
  }
  return 1.0;
}

}  // namespace engine
