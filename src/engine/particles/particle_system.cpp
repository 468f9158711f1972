/*
 * Runs a particle effect from birth to stop action, as a state machine of Stopped, Playing and
 * Paused. Step scales the frame's time and calls Advance, which ages and moves the live particles,
 * then cuts the step into windows for EmitOver, which has EmitParticles make the new ones.
 * emitting_ is kept apart from the state: a system stays Playing with emitting_ false until its
 * last particle dies, and FinishIfDone then stops it. The public controls apply the same change to
 * each system that Family returns.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/particles/particle_simulation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(ParticleSystem);

namespace {
// Shorter durations are raised to this, which keeps the divisions by duration defined and stops a
// looping step from needing endless cycles.
constexpr double kMinDuration = 0.05;
constexpr double kFixedStep = 0.02;

// A stable per-particle pick in 0..1 for settings evaluated after birth.
float SeedFraction(uint32_t seed) { return static_cast<float>(seed & 0xFFFFu) / 65535.0f; }
}  // namespace

void ParticleSystem::RegisterMethods(MethodTable& t) {
  // The bound calls use the default arguments, so they reach the children too, and Stop lets live
  // particles run out.
  t.AddBinding({"Play", ArgKind::None,
                [](Object& o, const MethodArg&) { static_cast<ParticleSystem&>(o).Play(); }});
  t.AddBinding({"Stop", ArgKind::None,
                [](Object& o, const MethodArg&) { static_cast<ParticleSystem&>(o).Stop(); }});
  t.AddBinding({"Pause", ArgKind::None,
                [](Object& o, const MethodArg&) { static_cast<ParticleSystem&>(o).Pause(); }});
  t.AddBinding({"Clear", ArgKind::None,
                [](Object& o, const MethodArg&) { static_cast<ParticleSystem&>(o).Clear(); }});
}

void ParticleSystem::Awake() {
  if (!seeded_) Reseed();
}

void ParticleSystem::OnEnable() {
  ParticleSimulation::Current().Add(this);
  // Only this system is started; child systems start through their own OnEnable.
  if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  ParticleSimulation::Current().Remove(this);
  // Silently: no stop action while the object is being switched off anyway.
  particles_.clear();
  state_ = State::Stopped;
  emitting_ = false;
  time_ = 0.0;
}

void ParticleSystem::Reseed() {
  uint32_t seed = useAutoRandomSeed ? World::Current().random().NextUInt() : randomSeed;
  random_.InitState(static_cast<int>(seed));
  seeded_ = true;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren || !gameObject()) return {this};
  std::vector<ParticleSystem*> all = GetComponentsInChildren<ParticleSystem>(true);
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Restart() {
  // A fixed seed replays the same particles on every start; an automatic one carries on.
  if (!useAutoRandomSeed)
    random_.InitState(static_cast<int>(randomSeed));
  else if (!seeded_)
    Reseed();
  time_ = 0.0;
  total_ = 0.0;
  rateCarry_ = 0.0;
  delay_ = std::max(0.0f, main_.startDelay.Evaluate(0.0f, random_.value()));
  emitting_ = true;
  state_ = State::Playing;
  if (main_.prewarm && main_.loop) {
    double left = std::max(static_cast<double>(main_.duration), kMinDuration);
    double savedDelay = delay_;
    // The delay is set aside so that the whole warm-up emits, and put back afterwards. One full
    // duration runs in steps of at most 0.02 s, about 250 of them for 5 s.
    delay_ = 0.0;
    while (left > 1e-9) {
      double step = std::min(kFixedStep, left);
      Advance(step);
      left -= step;
    }
    delay_ = savedDelay;
    time_ = 0.0;
  }
}

void ParticleSystem::PlaySelf() {
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  // A system that has stopped emitting but still has particles falls through and restarts; its old
  // particles live on beside the new ones.
  if (state_ == State::Playing && emitting_) return;
  Restart();
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    // FinishIfDone acts only on a Playing system, so a paused one with nothing left is switched
    // over first; otherwise it would stay paused.
    if (ps->state_ == State::Paused && ps->particles_.empty()) ps->state_ = State::Playing;
    ps->FinishIfDone();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren))
    if (ps->state_ == State::Playing) ps->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
  for (ParticleSystem* ps : Family(withChildren)) {
    if (restart || ps->state_ == State::Stopped) {
      ps->particles_.clear();
      ps->Restart();
    }
    ps->state_ = State::Playing;
    double total = std::max(0.0f, t) * static_cast<double>(ps->main_.simulationSpeed);
    // The slack keeps rounding from adding a step: 1 s gives 50 steps, while 0.05 s gives 3 equal
    // steps of about 0.0167 s. The minimum of one keeps total / steps defined when t is 0.
    int steps =
        fixedTimeStep ? std::max(1, static_cast<int>(std::ceil(total / kFixedStep - 1e-9))) : 1;
    for (int i = 0; i < steps && ps->state_ == State::Playing; ++i) ps->Advance(total / steps);
    // A system that finished during the steps stays Stopped.
    if (ps->state_ == State::Playing) ps->state_ = State::Paused;
  }
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) Reseed();
  EmitParticles(count);
  // Step skips a stopped system, so it is set Playing for the new particles to move and die. With
  // emitting_ false it makes no more by itself, and it ends with the stop action once they are
  // gone.
  if (state_ == State::Stopped && !particles_.empty()) {
    state_ = State::Playing;
    emitting_ = false;
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  auto alive = [](const ParticleSystem* ps) {
    return (ps->state_ != State::Stopped && ps->emitting_) || !ps->particles_.empty();
  };
  if (alive(this)) return true;
  if (!withChildren || !gameObject()) return false;
  for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
    if (alive(ps)) return true;
  return false;
}

void ParticleSystem::set_time(float t) {
  time_ =
      std::clamp(static_cast<double>(t), 0.0, static_cast<double>(std::max(main_.duration, 0.0f)));
}

namespace {
float LifeFraction(const Particle& p) {
  // A 5 s particle with 2 s left gives 0.6 below; a lifetime of zero or less counts as fully aged,
  // which avoids the division.
  if (!(p.startLifetime > 0.0f)) return 1.0f;
  return std::clamp(p.age() / p.startLifetime, 0.0f, 1.0f);
}
}  // namespace

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (!colorOverLifetime_.enabled) return p.startColor;
  return p.startColor *
         colorOverLifetime_.color.Evaluate(LifeFraction(p), SeedFraction(p.randomSeed));
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (!sizeOverLifetime_.enabled) return p.startSize;
  return p.startSize * sizeOverLifetime_.size.Evaluate(LifeFraction(p), SeedFraction(p.randomSeed));
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
  // maxParticles caps the result too: 10 given, size 8 and maxParticles 5 keep the first 5.
  size_t n = size < 0 ? particles.size() : std::min(particles.size(), static_cast<size_t>(size));
  n = std::min(n, static_cast<size_t>(std::max(0, main_.maxParticles)));
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::Step(float deltaTime) {
  if (state_ != State::Playing) return;
  Advance(static_cast<double>(deltaTime) * main_.simulationSpeed);
}

void ParticleSystem::Advance(double d) {
  if (d <= 0.0) return;
  total_ += d;
  double duration = std::max(static_cast<double>(main_.duration), kMinDuration);
  auto tn = static_cast<float>(time_ / duration);

  Vector3 gravity(0.0f, kGravity, 0.0f);
  // Local particles turn with the object, so world down is brought into its frame; without this,
  // particles of a tilted emitter would fall at a slant.
  if (main_.simulationSpace == ParticleSystemSimulationSpace::Local)
    gravity = transform()->InverseTransformDirection(gravity);
  auto df = static_cast<float>(d);
  for (Particle& p : particles_) {
    p.remainingLifetime -= df;
    float g = main_.gravityModifier.Evaluate(tn, SeedFraction(p.randomSeed));
    p.velocity += gravity * (g * df);
    p.position += p.velocity * df;
    p.rotation += p.angularVelocity * df;
  }
  // Removal comes before emission, so the dead free their room under maxParticles, and new
  // particles are not aged or moved until the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  if (emitting_) {
    double remaining = d;
    if (delay_ > 0.0) {
      double used = std::min(delay_, remaining);
      delay_ -= used;
      remaining -= used;
    }
    int guard = 0;
    // A step that crosses the end of a looping cycle is cut there: duration 1, time 0.95 and a
    // step of 0.1 emit over 0.95 to 1, then over 0 to 0.05. The guard caps the number of passes.
    while (remaining > 1e-12 && emitting_ && guard++ < 100000) {
      double step = std::min(remaining, duration - time_);
      EmitOver(time_, time_ + step, step);
      time_ += step;
      remaining -= step;
      if (time_ >= duration - 1e-9) {
        if (main_.loop) {
          time_ = 0.0;
        } else {
          time_ = duration;
          emitting_ = false;
        }
      }
    }
  }
  FinishIfDone();
}

void ParticleSystem::EmitOver(double from, double to, double dt) {
  if (!emission_.enabled) return;
  double duration = std::max(static_cast<double>(main_.duration), kMinDuration);
  auto tn = static_cast<float>(from / duration);
  // The fraction of a particle left over is carried on: rate 10 over 0.02 s adds 0.2, so one is
  // born every fifth step.
  rateCarry_ += std::max(0.0f, emission_.rateOverTime.Evaluate(tn, random_.value())) * dt;
  // A hair of slack so that rate * time sums like 30 * 1.0 s give 30, not 29.
  auto n = static_cast<int>(std::floor(rateCarry_ + 1e-9));
  rateCarry_ -= n;
  EmitParticles(n);
  for (const ParticleBurst& b : emission_.bursts) {
    // The minimum makes the burst time rise with k, so an endless burst gets to the end of the
    // window and breaks out.
    double interval = std::max(static_cast<double>(b.repeatInterval), 1e-4);
    for (int k = 0; b.cycleCount <= 0 || k < b.cycleCount; ++k) {
      double at = b.time + k * interval;
      // The window is half open, so a burst on the border of two steps fires only once: one at 0.5
      // is left by the window 0.48 to 0.5 and taken by 0.5 to 0.52.
      if (at >= to) break;
      if (at < from) continue;
      if (b.probability < 1.0f && random_.value() >= b.probability) continue;
      EmitParticles(static_cast<int>(std::lround(b.count.Evaluate(tn, random_.value()))));
    }
  }
}

void ParticleSystem::EmitParticles(int count) {
  int room = std::max(0, main_.maxParticles - particleCount());
  count = std::min(count, room);
  double duration = std::max(static_cast<double>(main_.duration), kMinDuration);
  auto tn = static_cast<float>(time_ / duration);
  bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
  for (int i = 0; i < count; ++i) {
    Vector3 pos, dir;
    // Keep the order of the draws in this loop: they share one random stream, so a swap changes
    // what a fixed seed replays.
    shape_.Sample(random_, pos, dir);
    Particle p;
    p.startLifetime = std::max(0.0f, main_.startLifetime.Evaluate(tn, random_.value()));
    p.remainingLifetime = p.startLifetime;
    float speed = main_.startSpeed.Evaluate(tn, random_.value());
    p.startSize = main_.startSize.Evaluate(tn, random_.value());
    p.rotation = main_.startRotation.Evaluate(tn, random_.value());
    p.startColor = main_.startColor.Evaluate(tn, random_.value());
    p.randomSeed = random_.NextUInt();
    if (world) {
      Transform* t = transform();
      p.position = t->TransformPoint(pos);
      // Only the rotation is applied to the velocity, so the object's scale does not change the
      // speed.
      p.velocity = t->rotation() * dir * speed;
    } else {
      p.position = pos;
      p.velocity = dir * speed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::FinishIfDone() {
  if (state_ != State::Playing || emitting_ || !particles_.empty()) return;
  // Set before the stop action runs, so that a message handler which calls Play starts a fresh run
  // and is not overwritten.
  state_ = State::Stopped;
  time_ = 0.0;
  GameObject* go = gameObject();
  if (!go) return;
  switch (main_.stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      go->SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      Object::Destroy(go);
      break;
    case ParticleSystemStopAction::Callback:
      go->SendMessage("OnParticleSystemStopped", {}, SendMessageOptions::DontRequireReceiver);
      break;
  }
}

void ParticleSystem::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("main", main_);
  v("emission", emission_);
  v("shape", shape_);
  v("textureSheetAnimation", textureSheet_);
  v("colorOverLifetime", colorOverLifetime_);
  v("sizeOverLifetime", sizeOverLifetime_);
  v("useAutoRandomSeed", useAutoRandomSeed);
  v("randomSeed", randomSeed);
}

}  // namespace engine
