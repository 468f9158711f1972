#pragma once
#include "engine/core/enum_names.h"
#include "engine/particles/min_max_curve.h"
#include "engine/particles/min_max_gradient.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
ENGINE_ENUM_NAMES(ParticleSystemSimulationSpace, {"Local", 0}, {"World", 1});
// What happens to the object once its system has stopped and every particle has died.
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
ENGINE_ENUM_NAMES(ParticleSystemStopAction, {"None", 0}, {"Disable", 1}, {"Destroy", 2}, {"Callback", 3});

// The system's timing and the start values of each new particle.
struct ParticleMainModule {
  float duration = 5.0f;
  bool loop = true;
  bool prewarm = false;
  MinMaxCurve startDelay = 0.0f;
  MinMaxCurve startLifetime = 5.0f;
  MinMaxCurve startSpeed = 5.0f;
  MinMaxCurve startSize = 1.0f;
  MinMaxCurve startRotation = 0.0f;  // degrees
  MinMaxGradient startColor = Color::white();
  MinMaxCurve gravityModifier = 0.0f;
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  bool playOnAwake = true;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

  void Fields(FieldVisitor& v);
};

}  // namespace engine
