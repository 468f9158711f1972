/*
 * Turns audio spectrum samples into the heights and colours of a row of particles. Start emits the
 * particles, sizes the arrays and schedules the sampling; each sample sets target heights, and
 * Update pulls the current heights toward them and then back toward the rest height. Particles are
 * written before the heights move, so a frame shows the heights computed in the previous one.
 */
#include "run/presentation/particle_ocean.h"

#include "engine/core/fields.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/math/color32.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"

ENGINE_REGISTER(Particle_ocean);

void Particle_ocean::Start() {
  engine::ParticleSystem* system = particleSystem.get();
  // The resolution sizes the arrays and the emission, so 0 or less is refused before anything is
  // set up; ready_ stays false and Update then does nothing.
  if (!system || resolution <= 0) {
    engine::Log::Error("Particle_ocean on " + name() +
                           ": needs a particleSystem and a resolution above 0, not " +
                           std::to_string(resolution),
                       this);
    return;
  }
  // The limit is set before Emit so that it is not lower than the number emitted.
  system->main().maxParticles = resolution;
  system->Emit(resolution);
  system->GetParticles(particlesArray);
  const auto n = static_cast<size_t>(resolution);
  heightScale.assign(n, 0.0f);
  heightToGoto.assign(n, 0.0f);
  spectrum.assign(n, 0.0f);
  ready_ = true;
  // The string must match the name added in RegisterMethods. The first sample comes one interval
  // after Start, and until then the target heights are 0.
  InvokeRepeating("updateHeight", particleSampleRate, particleSampleRate);
}

void Particle_ocean::updateHeight() {
  if (!ready_) return;
  // Without a source the spectrum is zeroed, so the targets fall to the lower clamp limit (4 by
  // default) instead of keeping the last sample.
  if (engine::AudioSource* source = audio.get())
    source->GetSpectrumData(spectrum, 0, engine::FFTWindow::BlackmanHarris);
  else
    std::fill(spectrum.begin(), spectrum.end(), 0.0f);
  // With the default scale of 60000, a value of 0.0005 gives a height of 30, while 0.001 gives 60
  // and is cut to 40.
  for (size_t i = 0; i < spectrum.size(); ++i)
    heightToGoto[i] = engine::Mathf::Clamp(spectrum[i] * static_cast<float>(spectrumScale),
                                           heightClampMin, heightClampMax);
}

void Particle_ocean::Update() {
  engine::ParticleSystem* system = particleSystem.get();
  if (!ready_ || !system) return;
  // Fewer particles than the resolution when the system could not hold them all.
  const size_t count = std::min(particlesArray.size(), heightScale.size());
  for (size_t i = 0; i < count; ++i) {
    // The default height limit of 40 times 0.025 is 1, the end of the gradient.
    const engine::Color32 color(colorGradient.Evaluate(heightScale[i] * kColorScale));
    particlesArray[i].startColor = color;
    particlesArray[i].position =
        engine::Vector3(spacing * static_cast<float>(i), heightScale[i], 0);
  }
  system->SetParticles(particlesArray, static_cast<int>(count));
  const float dt = engine::Time::deltaTime();
  // Two dampings run in turn on the same height, first toward the sample, then toward rest.
  // SmoothDamp updates the velocity it is given, and one velocity serves the whole row, so a
  // particle's step depends on those before it; reordering the loop or splitting it in two changes
  // the motion.
  for (size_t i = 0; i < heightScale.size(); ++i) {
    heightScale[i] = engine::Mathf::SmoothDamp(heightScale[i], heightToGoto[i], heightGotoSpeed,
                                               heightGoToTime, dt);
    heightScale[i] = engine::Mathf::SmoothDamp(heightScale[i], kRestHeight, heightRestoreSpeed,
                                               heightRestoreTime, dt);
  }
}

void Particle_ocean::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("particleSystem", particleSystem);
  v("audio", audio);
  v("colorGradient", colorGradient);
  v("resolution", resolution);
  v("spacing", spacing);
  v("heightClampMax", heightClampMax);
  v("heightClampMin", heightClampMin);
  v("particleSampleRate", particleSampleRate);
  v("heightGotoSpeed", heightGotoSpeed);
  v("heightRestoreSpeed", heightRestoreSpeed);
  v("heightGoToTime", heightGoToTime);
  v("heightRestoreTime", heightRestoreTime);
  v("spectrumScale", spectrumScale);
}

void Particle_ocean::RegisterMethods(engine::MethodTable& t) {
  t.Add("updateHeight", &Particle_ocean::updateHeight);
}
