#pragma once
#include "engine/particles/min_max_gradient.h"

namespace engine {

class FieldVisitor;

// A particle's colour over its life: its start colour times this gradient at its age / lifetime.
struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  MinMaxGradient color = Color::white();

  void Fields(FieldVisitor& v);
};

}  // namespace engine
