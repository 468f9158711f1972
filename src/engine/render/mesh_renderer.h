#pragma once
#include "engine/render/renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
  ENGINE_OBJECT(MeshRenderer, Renderer)

  MeshRenderer() = default;
  Bounds localBounds() const override;
};

}  // namespace engine
