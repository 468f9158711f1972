#pragma once
#include "engine/core/enum_names.h"

namespace engine {

enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };
ENGINE_ENUM_NAMES(FFTWindow, {"Rectangular", 0}, {"Triangle", 1}, {"Hamming", 2}, {"Hanning", 3},
                  {"Blackman", 4}, {"BlackmanHarris", 5});

// Coefficient n (0 .. size-1) of a symmetric window of `size` points: 1 at the centre (for odd
// sizes), tapering towards both ends (except Rectangular).
double FFTWindowValue(FFTWindow window, int n, int size);

}  // namespace engine
