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
  float emission = 0;  // a tier outside 1 to 4 keeps its count and emits nothing over time
  switch (HGameManager::QualityLevel()) {
    case 1:
      particles->main().maxParticles = lv1Count;
      emission = lv1EmissionOverTime;
      break;
    case 2:
      particles->main().maxParticles = lv2Count;
      emission = lv2EmissionOverTime;
      break;
    case 3:
      particles->main().maxParticles = lv3Count;
      emission = lv3EmissionOverTime;
      break;
    case 4:
      particles->main().maxParticles = lv4Count;
      emission = lv4EmissionOverTime;
      break;
    default:
      break;
  }
  if (activeOverTime) particles->emission().rateOverTime = emission;
}
