#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/random_source.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_color_over_lifetime_module.h"
#include "engine/particles/particle_emission_module.h"
#include "engine/particles/particle_main_module.h"
#include "engine/particles/particle_shape_module.h"
#include "engine/particles/particle_size_over_lifetime_module.h"
#include "engine/particles/particle_texture_sheet_module.h"
#include "engine/scene/behaviour.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// Emits and moves particles, deterministically: each system draws its random seed from the
// world's random source when it wakes (or uses randomSeed), so a seeded world replays the
// same particles. It advances with scaled time (unscaled when the main module says so) after
// the frame's routines. With playOnAwake it plays from the start each time it is enabled,
// which is what a pooled effect needs when its object is activated again.
class ParticleSystem : public Behaviour {
  ENGINE_OBJECT(ParticleSystem, Behaviour)

  using MainModule = ParticleMainModule;
  using EmissionModule = ParticleEmissionModule;
  using ShapeModule = ParticleShapeModule;
  using TextureSheetAnimationModule = ParticleTextureSheetAnimationModule;
  using ColorOverLifetimeModule = ParticleColorOverLifetimeModule;
  using SizeOverLifetimeModule = ParticleSizeOverLifetimeModule;
  using Burst = ParticleBurst;

  static constexpr float kGravity = -9.81f;

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }
  ShapeModule& shape() { return shape_; }
  TextureSheetAnimationModule& textureSheetAnimation() { return textureSheet_; }
  const TextureSheetAnimationModule& textureSheetAnimation() const { return textureSheet_; }
  ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
  SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }

  // Starts (from time 0 when stopped) or resumes after a pause.
  void Play(bool withChildren = true);
  // StopEmitting lets the live particles run out; StopEmittingAndClear removes them too.
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Runs `t` seconds at once (in 0.02 s steps with fixedTimeStep) and leaves the system paused.
  void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
  // Makes `count` particles now, playing or not.
  void Emit(int count);

  // Playing also covers a system that stopped emitting while particles remain.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  void set_time(float t);
  float totalTime() const { return static_cast<float>(total_); }

  // Copies the live particles into `out` (resized) and returns how many there are.
  int GetParticles(std::vector<Particle>& out) const;
  // The live particles as they are, for drawing: valid until the system next changes.
  std::span<const Particle> liveParticles() const { return particles_; }
  // A live particle's colour and size now: its start values through the lifetime modules.
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  // Replaces the live particles with the first `size` of `particles` (all when negative).
  void SetParticles(const std::vector<Particle>& particles, int size = -1);

  bool useAutoRandomSeed = true;
  uint32_t randomSeed = 0;

  // One frame of `deltaTime` seconds before simulationSpeed; the world calls this.
  void Step(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
  static void RegisterMethods(MethodTable& t);

 private:
  enum class State { Stopped, Playing, Paused };

  std::vector<ParticleSystem*> Family(bool withChildren);
  void PlaySelf();
  void Restart();
  void Reseed();
  void Advance(double dt);
  void EmitOver(double from, double to, double dt);
  void EmitParticles(int count);
  void FinishIfDone();

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  TextureSheetAnimationModule textureSheet_;
  ColorOverLifetimeModule colorOverLifetime_;
  SizeOverLifetimeModule sizeOverLifetime_;

  State state_ = State::Stopped;
  bool emitting_ = false;
  double time_ = 0.0, total_ = 0.0, delay_ = 0.0, rateCarry_ = 0.0;
  std::vector<Particle> particles_;
  RandomSource random_;
  bool seeded_ = false;
};

}  // namespace engine
