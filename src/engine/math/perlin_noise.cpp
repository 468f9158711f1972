#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// A fixed shuffle of 0..255 (xorshift-driven Fisher-Yates), doubled so lookups never wrap.
// Built at compile time so the noise is identical on every run and platform.
constexpr std::array<uint8_t, 512> MakePermutation() {
  std::array<uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
  uint32_t state = 0x9E3779B9u;
  for (int i = 255; i > 0; --i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    int j = static_cast<int>(state % static_cast<uint32_t>(i + 1));
    uint8_t tmp = p[i];
    p[i] = p[j];
    p[j] = tmp;
  }
  std::array<uint8_t, 512> doubled{};
  for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
  return doubled;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

// Eight unit gradients, 45 degrees apart.
constexpr double kDiag = 0.70710678118654752;
constexpr double kGradX[8] = {1.0, kDiag, 0.0, -kDiag, -1.0, -kDiag, 0.0, kDiag};
constexpr double kGradY[8] = {0.0, kDiag, 1.0, kDiag, 0.0, -kDiag, -1.0, -kDiag};

double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

double Grad(int hash, double x, double y) {
  int g = hash & 7;
  return kGradX[g] * x + kGradY[g] * y;
}

// Lattice cell modulo 256, safe for inputs far beyond int range.
int Cell(double floored) { return static_cast<int>(floored - 256.0 * std::floor(floored / 256.0)) & 255; }

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  double fx = std::floor(static_cast<double>(x));
  double fy = std::floor(static_cast<double>(y));
  int xi = Cell(fx);
  int yi = Cell(fy);
  double dx = x - fx;
  double dy = y - fy;

  int aa = kPerm[kPerm[xi] + yi];
  int ab = kPerm[kPerm[xi] + yi + 1];
  int ba = kPerm[kPerm[xi + 1] + yi];
  int bb = kPerm[kPerm[xi + 1] + yi + 1];

  double u = Fade(dx);
  double v = Fade(dy);
  double bottom = Grad(aa, dx, dy) + u * (Grad(ba, dx - 1.0, dy) - Grad(aa, dx, dy));
  double top = Grad(ab, dx, dy - 1.0) + u * (Grad(bb, dx - 1.0, dy - 1.0) - Grad(ab, dx, dy - 1.0));
  double n = bottom + v * (top - bottom);

  // Unit gradients peak at sqrt(1/2), so this spreads the result over 0..1.
  double scaled = 0.5 + n * kDiag;
  return static_cast<float>(scaled < 0.0 ? 0.0 : (scaled > 1.0 ? 1.0 : scaled));
}

}  // namespace engine
