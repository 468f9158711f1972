#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/math/gradient.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"

// A row of `resolution` particles whose heights follow the audio spectrum of `audio`, sampled
// every `particleSampleRate` seconds, and whose colours follow their heights.
class Particle_ocean : public engine::Behaviour {
  ENGINE_OBJECT(Particle_ocean, engine::Behaviour)

  // Heights rest here between peaks.
  static constexpr float kRestHeight = 2.0f;
  // Height to gradient position.
  static constexpr float kColorScale = 0.025f;

  // Reads the spectrum and sets the heights to go to.
  void updateHeight();

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  static void RegisterMethods(engine::MethodTable& t);

  engine::Ref<engine::ParticleSystem> particleSystem;
  engine::Ref<engine::AudioSource> audio;
  engine::Gradient colorGradient;
  int resolution = 256;
  float spacing = 0.5f;
  float heightClampMax = 40.0f;
  float heightClampMin = 4.0f;
  float particleSampleRate = 0.05f;
  // Smoothing velocities, each shared by every particle.
  float heightGotoSpeed = 20.0f;
  float heightRestoreSpeed = 2.0f;
  float heightGoToTime = 1.0f;
  float heightRestoreTime = 0.1f;
  int spectrumScale = 60000;

  std::vector<engine::Particle> particlesArray;
  std::vector<float> heightScale;
  std::vector<float> heightToGoto;
  std::vector<float> spectrum;

 private:
  bool ready_ = false;
};
