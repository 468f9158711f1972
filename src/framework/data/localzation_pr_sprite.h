#pragma once
#include "engine/particles/particle_system.h"
#include "framework/data/localized_component.h"

// Sets the first sprite of the texture-sheet animation of the particle system on its object to
// the sprite of `key`.
class LocalzationPrSprite : public LocalizedComponent {
  ENGINE_OBJECT(LocalzationPrSprite, LocalizedComponent)

  engine::Ref<engine::ParticleSystem> pr;

 protected:
  void FetchTarget() override;
  void Apply() override;
};
