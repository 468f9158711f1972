/*
 * Reports the world-space box around the particles of the ParticleSystem on the same object, and
 * hands the renderer's settings to a FieldVisitor. The box is worked out from the live particles
 * on each call, so nothing has to be updated when they move.
 */
#include "engine/particles/particle_system_renderer.h"

#include <algorithm>
#include <span>

#include "engine/core/fields.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

namespace engine {

ENGINE_REGISTER(ParticleSystemRenderer);

Mesh* ParticleSystemRenderer::mesh() const { return mesh_.get(); }
void ParticleSystemRenderer::set_mesh(Mesh* m) { mesh_ = m; }

Bounds ParticleSystemRenderer::bounds() const {
  ParticleSystem* ps = GetComponent<ParticleSystem>();
  std::span<const Particle> particles = ps ? ps->liveParticles() : std::span<const Particle>();
  // A missing ParticleSystem also gives an empty span, so ps is not null below this line.
  if (particles.empty()) return Bounds(transform()->position(), Vector3::zero());
  bool local = ps->main().simulationSpace == ParticleSystemSimulationSpace::Local;
  auto place = [&](const Vector3& p) { return local ? transform()->TransformPoint(p) : p; };
  // Starting at the first particle, not at a default box, keeps the world origin from being drawn
  // into the result.
  Bounds b(place(particles[0].position), Vector3::zero());
  float size = 0.0f;
  for (const Particle& p : particles) {
    b.Encapsulate(place(p.position));
    size = std::max(size, ps->CurrentSize(p));
  }
  b.Expand(size);
  return b;
}

void ParticleSystemRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("renderMode", renderMode);
  v("mesh", mesh_);
  v("sortingFudge", sortingFudge);
  v("minParticleSize", minParticleSize);
  v("maxParticleSize", maxParticleSize);
  v("lengthScale", lengthScale);
  v("velocityScale", velocityScale);
}

}  // namespace engine
