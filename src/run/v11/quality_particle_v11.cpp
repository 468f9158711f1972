/*
 * Fits a particle system to the quality tier once, at start, so a later change of tier has no
 * effect on it. Start picks the count and rate from the serialized values of the matching tier.
 */
#include "run/v11/quality_particle_v11.h"

#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "run/flow/h_game_manager.h"

ENGINE_REGISTER(QualityParticle_V11);

void QualityParticle_V11::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("lv1Count", lv1Count);
  v("lv2Count", lv2Count);
  v("lv3Count", lv3Count);
  v("lv4Count", lv4Count);
  v("activeOverTime", activeOverTime);
  v("lv1EmissionOverTime", lv1EmissionOverTime);
  v("lv2EmissionOverTime", lv2EmissionOverTime);
  v("lv3EmissionOverTime", lv3EmissionOverTime);
  v("lv4EmissionOverTime", lv4EmissionOverTime);
}

void QualityParticle_V11::Start() {
  engine::ParticleSystem* particles = gameObject()->GetComponent<engine::ParticleSystem>();
  if (!particles) {
    engine::Log::Error(
        "QualityParticle_V11: no particle system on \"" + gameObject()->name() + "\"", this);
    return;
  }
  const int counts[] = {lv1Count, lv2Count, lv3Count, lv4Count};
  const float emissions[] = {lv1EmissionOverTime, lv2EmissionOverTime, lv3EmissionOverTime,
                             lv4EmissionOverTime};
  float emission = 0;  // a tier outside 1 to 4 keeps its count and emits nothing over time
  const int tier = HGameManager::QualityLevel();
  // Tiers count from 1 and the arrays from 0, so tier 3 reads index 2, which is lv3Count. The
  // range check keeps other tiers from reading outside the arrays.
  if (tier >= 1 && tier <= 4) {
    particles->main().maxParticles = counts[tier - 1];
    emission = emissions[tier - 1];
  }
  // Without activeOverTime the system keeps the emission rate it was set up with.
  if (activeOverTime) particles->emission().rateOverTime = emission;
}
