#pragma once
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"

// Scrolls the texture offset of `paramName` on every material of the mesh renderer: the
// running time (times `speed`) on each axis whose flag is set.
class UVAnim : public engine::Behaviour {
  ENGINE_OBJECT(UVAnim, engine::Behaviour)

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  std::string paramName;
  bool x = false;
  bool y = false;
  float speed = 1.0f;

  engine::Ref<engine::MeshRenderer> meshRenderer;
  float timer = 0.0f;
};
