/*
 * Declares the component that holds how a ParticleSystem's particles are to be shown and reports
 * the space they fill. The settings are plain public members, while the mesh goes through mesh()
 * and set_mesh().
 */
#pragma once
#include "engine/core/enum_names.h"
#include "engine/render/renderer.h"

namespace engine {

class Mesh;

// The numbers are repeated in the name table below, so a new mode has to be added in both.
enum class ParticleSystemRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2,
                                      VerticalBillboard = 3, Mesh = 4, None = 5 };
ENGINE_ENUM_NAMES(ParticleSystemRenderMode, {"Billboard", 0}, {"Stretch", 1}, {"HorizontalBillboard", 2},
                  {"VerticalBillboard", 3}, {"Mesh", 4}, {"None", 5});

// Draws the particles of the ParticleSystem on the same object.
class ParticleSystemRenderer : public Renderer {
  ENGINE_OBJECT(ParticleSystemRenderer, Renderer)

  ParticleSystemRenderer() = default;

  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
  Mesh* mesh() const;
  void set_mesh(Mesh* m);
  float sortingFudge = 0.0f;
  float minParticleSize = 0.0f;
  float maxParticleSize = 0.5f;
  float lengthScale = 2.0f;
  float velocityScale = 0.0f;

  // Encloses the live particles in world space.
  Bounds bounds() const override;
  void Fields(FieldVisitor& v) override;

 private:
  Ref<Mesh> mesh_;
};

}  // namespace engine
