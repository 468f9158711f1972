#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/world_system.h"

namespace engine {

class ParticleSystem;

// Steps every enabled particle system once a frame, after the animators and before tweens.
class ParticleSimulation : public WorldSystem {
 public:
  static ParticleSimulation& Current();
  int Order() const override { return -90; }
  void AfterRoutines() override;
  void Add(ParticleSystem* ps);
  void Remove(ParticleSystem* ps);

 private:
  std::vector<Ref<ParticleSystem>> systems_;
  std::vector<Ref<ParticleSystem>> snapshot_;  // the systems being stepped
};

}  // namespace engine
