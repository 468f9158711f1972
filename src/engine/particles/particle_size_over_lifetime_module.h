#pragma once
#include "engine/particles/min_max_curve.h"

namespace engine {

class FieldVisitor;

// A particle's size over its life: its start size times this curve at its age / lifetime.
struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  MinMaxCurve size = 1.0f;

  void Fields(FieldVisitor& v);
};

}  // namespace engine
