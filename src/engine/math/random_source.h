#pragma once
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// Deterministic xorshift128 generator: the same seed gives the same sequence on every
// platform, which is what makes recorded runs replayable.
class RandomSource {
 public:
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend constexpr bool operator==(const State&, const State&) = default;
  };

  RandomSource() : RandomSource(0) {}
  explicit RandomSource(int seed) { InitState(seed); }

  void InitState(int seed);
  // Snapshot and restore, e.g. to replay a section.
  State state() const { return state_; }
  void SetState(State state);

  // Raw 32 bits; everything else is built on this.
  uint32_t NextUInt();
  // 0..1, both ends included.
  float value();
  // min..max, both ends included (order of the arguments does not matter).
  float Range(float min, float max);
  // min..maxExclusive-1; returns min when the range is empty.
  int Range(int min, int maxExclusive);

  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  // Uniformly distributed over all orientations.
  Quaternion rotation();
  // Each channel range is sampled uniformly in HSV; alpha defaults to opaque.
  Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                 float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                 float alphaMin = 1.0f, float alphaMax = 1.0f);

 private:
  State state_;
};

}  // namespace engine
