#pragma once
#include <vector>

#include "engine/particles/min_max_curve.h"

namespace engine {

// `count` particles at `time` seconds into each cycle of the system, repeated cycleCount
// times (0: for ever) every repeatInterval seconds, each time with `probability`.
struct ParticleBurst {
  float time = 0.0f;
  MinMaxCurve count = 30.0f;
  int cycleCount = 1;
  float repeatInterval = 0.01f;
  float probability = 1.0f;

  ParticleBurst() = default;
  ParticleBurst(float t, float n) : time(t), count(n) {}
  ParticleBurst(float t, float minCount, float maxCount) : time(t), count(minCount, maxCount) {}
  ParticleBurst(float t, float n, int cycles, float interval)
      : time(t), count(n), cycleCount(cycles), repeatInterval(interval) {}

  void Fields(FieldVisitor& v);
};

// How many particles are made over time and in bursts.
struct ParticleEmissionModule {
  bool enabled = true;
  MinMaxCurve rateOverTime = 10.0f;  // per second, over the system's normalised time
  std::vector<ParticleBurst> bursts;

  int burstCount() const { return static_cast<int>(bursts.size()); }
  void SetBursts(std::vector<ParticleBurst> b) { bursts = std::move(b); }
  ParticleBurst GetBurst(int index) const;
  void SetBurst(int index, const ParticleBurst& b);

  void Fields(FieldVisitor& v);
};

}  // namespace engine
