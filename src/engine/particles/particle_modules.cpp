/*
 * Hands the settings of the particle modules to a FieldVisitor and gives index-checked access to
 * the burst and sprite lists. Each Fields method passes its members under string keys, and
 * ParticleBurst has its own Fields for the values of one entry. The list methods check an index
 * before casting it to size_t, where a negative int would turn into a huge number. GetBurst,
 * SetBurst and SetSprite log a bad index, while GetSprite and RemoveSprite pass over it quietly.
 */
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/particles/particle_color_over_lifetime_module.h"
#include "engine/particles/particle_emission_module.h"
#include "engine/particles/particle_main_module.h"
#include "engine/particles/particle_size_over_lifetime_module.h"
#include "engine/particles/particle_texture_sheet_module.h"

namespace engine {

void ParticleMainModule::Fields(FieldVisitor& v) {
  v("duration", duration);
  v("loop", loop);
  v("prewarm", prewarm);
  v("startDelay", startDelay);
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startRotation", startRotation);
  v("startColor", startColor);
  v("gravityModifier", gravityModifier);
  v("simulationSpeed", simulationSpeed);
  v("useUnscaledTime", useUnscaledTime);
  v("maxParticles", maxParticles);
  v("playOnAwake", playOnAwake);
  v("simulationSpace", simulationSpace);
  v("stopAction", stopAction);
}

void ParticleBurst::Fields(FieldVisitor& v) {
  v("time", time);
  v("count", count);
  v("cycleCount", cycleCount);
  v("repeatInterval", repeatInterval);
  v("probability", probability);
}

ParticleBurst ParticleEmissionModule::GetBurst(int index) const {
  if (index < 0 || index >= burstCount()) {
    Log::Error("GetBurst: index " + std::to_string(index) + " is out of range");
    // The fallback is a default burst, not an empty one: 30 particles at time 0, once. A caller
    // that must tell the two apart compares the index with burstCount() first.
    return {};
  }
  return bursts[static_cast<size_t>(index)];
}

// Replaces an existing entry only; the list does not grow here, so with two bursts index 2 is
// refused. SetBursts changes the length.
void ParticleEmissionModule::SetBurst(int index, const ParticleBurst& b) {
  if (index < 0 || index >= burstCount()) {
    Log::Error("SetBurst: index " + std::to_string(index) + " is out of range");
    return;
  }
  bursts[static_cast<size_t>(index)] = b;
}

void ParticleEmissionModule::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("rateOverTime", rateOverTime);
  v("bursts", bursts);
}

void ParticleColorOverLifetimeModule::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("color", color);
}

void ParticleSizeOverLifetimeModule::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("size", size);
}

void ParticleTextureSheetAnimationModule::AddSprite(Sprite* sprite) {
  sprites_.emplace_back(sprite);
}

void ParticleTextureSheetAnimationModule::SetSprite(int index, Sprite* sprite) {
  if (index < 0 || index >= spriteCount()) {
    Log::Error("TextureSheetAnimation.SetSprite: index " + std::to_string(index) +
               " is outside the " + std::to_string(spriteCount()) + " sprite slots");
    return;
  }
  sprites_[static_cast<size_t>(index)] = sprite;
}

Sprite* ParticleTextureSheetAnimationModule::GetSprite(int index) const {
  if (index < 0 || index >= spriteCount()) return nullptr;
  return sprites_[static_cast<size_t>(index)].get();
}

// Later sprites move down one slot: after removing slot 1, the old slot 2 is slot 1. A loop that
// removes several should go from the highest index down.
void ParticleTextureSheetAnimationModule::RemoveSprite(int index) {
  if (index < 0 || index >= spriteCount()) return;
  sprites_.erase(sprites_.begin() + index);
}

void ParticleTextureSheetAnimationModule::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("mode", mode);
  v("numTilesX", numTilesX);
  v("numTilesY", numTilesY);
  v("frameOverTime", frameOverTime);
  v("startFrame", startFrame);
  v("cycleCount", cycleCount);
  v("sprites", sprites_);
}

}  // namespace engine
