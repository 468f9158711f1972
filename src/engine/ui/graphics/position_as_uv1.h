#pragma once
#include "engine/ui/graphics/mesh_modifier.h"

namespace engine {

// Stores each vertex's x/y position in its second UV channel.
class PositionAsUV1 : public BaseMeshEffect {
  ENGINE_OBJECT(PositionAsUV1, BaseMeshEffect)
  void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
