/*
 * Keeps the list of enabled particle systems and steps them once per AfterRoutines call. Systems
 * join and leave through Add and Remove, called from their OnEnable and OnDisable.
 */
#include "engine/particles/particle_simulation.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/scene/world.h"

namespace engine {

ParticleSimulation& ParticleSimulation::Current() { return World::Current().System<ParticleSimulation>(); }

void ParticleSimulation::Add(ParticleSystem* ps) {
  // Removing first keeps a system from being listed, and so stepped, twice.
  Remove(ps);
  systems_.emplace_back(ps);
}

void ParticleSimulation::Remove(ParticleSystem* ps) {
  std::erase_if(systems_, [ps](const Ref<ParticleSystem>& r) { return !r || r.get() == ps; });
}

void ParticleSimulation::AfterRoutines() {
  TimeState& t = World::Current().time();
  auto scaled = static_cast<float>(t.deltaTime), unscaled = static_cast<float>(t.unscaledDeltaTime);
  // A step may add or remove systems: walk a snapshot, kept from frame to frame.
  std::vector<Ref<ParticleSystem>>& snapshot = snapshot_;
  snapshot.assign(systems_.begin(), systems_.end());
  for (auto& ref : snapshot) {
    ParticleSystem* ps = ref.get();
    // A system switched off by an earlier step is still in the snapshot, so its state is checked
    // again here.
    if (!ps || !ps->isActiveAndEnabled()) continue;
    float dt = ps->main().useUnscaledTime ? unscaled : scaled;
    World::SafeCall(ps, "ParticleSystem", [ps, dt] { ps->Step(dt); });
  }
  snapshot.clear();
}

}  // namespace engine
