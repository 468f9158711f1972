#include "engine/math/random_source.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr uint32_t kMantissaMax = (1u << 23) - 1u;

}  // namespace

void RandomSource::InitState(int seed) {
  // Splitmix spreads nearby seeds (0, 1, 2...) into unrelated states.
  uint64_t x = static_cast<uint32_t>(seed);
  uint64_t a = SplitMix64(x);
  uint64_t b = SplitMix64(x);
  state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
            static_cast<uint32_t>(b >> 32)};
  // An all-zero state would only ever produce zeros.
  if (state_ == State{}) state_.s0 = 1;
}

void RandomSource::SetState(State state) {
  state_ = state;
  if (state_ == State{}) state_.s0 = 1;
}

uint32_t RandomSource::NextUInt() {
  uint32_t t = state_.s0 ^ (state_.s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
  return state_.s3;
}

float RandomSource::value() {
  // 23 bits over 2^23 - 1 steps reaches exactly 0 and exactly 1.
  return static_cast<float>(NextUInt() >> 9) / static_cast<float>(kMantissaMax);
}

float RandomSource::Range(float min, float max) {
  float v = min + (max - min) * value();
  // Rounding in the multiply-add may land a hair outside; keep the promise of the bounds.
  float lo = Mathf::Min(min, max), hi = Mathf::Max(min, max);
  return Mathf::Clamp(v, lo, hi);
}

int RandomSource::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely even when span does not divide 2^32.
  uint32_t limit = static_cast<uint32_t>(-span) % span;
  uint64_t product;
  do {
    product = static_cast<uint64_t>(NextUInt()) * span;
  } while (static_cast<uint32_t>(product) < limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

Vector2 RandomSource::insideUnitCircle() {
  // Polar with sqrt radius: uniform over the disc and always exactly two draws.
  float angle = value() * 2.0f * Mathf::PI;
  float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 RandomSource::insideUnitSphere() {
  Vector3 dir = onUnitSphere();
  return dir * std::cbrt(value());
}

Vector3 RandomSource::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = value() * 2.0f * Mathf::PI;
  float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Quaternion RandomSource::rotation() {
  // Shoemake's method: uniform over the 3-sphere of unit quaternions.
  float u1 = value(), u2 = value(), u3 = value();
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  float t2 = 2.0f * Mathf::PI * u2, t3 = 2.0f * Mathf::PI * u3;
  return Quaternion::Normalize({a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3)});
}

Color RandomSource::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                             float valueMin, float valueMax, float alphaMin, float alphaMax) {
  float h = Mathf::Lerp(hueMin, hueMax, value());
  float s = Mathf::Lerp(saturationMin, saturationMax, value());
  float v = Mathf::Lerp(valueMin, valueMax, value());
  Color c = Color::HSVToRGB(h, s, v, true);
  c.a = Mathf::Lerp(alphaMin, alphaMax, value());
  return c;
}

}  // namespace engine
