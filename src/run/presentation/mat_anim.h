#pragma once
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"

// Feeds a running time (times `speed`) to the float `paramName` of every material of the mesh
// renderer while `TimeAnimation` is on.
class MatAnim : public engine::Behaviour {
  ENGINE_OBJECT(MatAnim, engine::Behaviour)

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  std::string paramName;
  bool TimeAnimation = false;
  float speed = 1.0f;

  float timer = 0.0f;
  engine::Ref<engine::MeshRenderer> meshRenderer;
};
