#pragma once
#include "engine/ui/graphics/shadow.h"

namespace engine {

// A shadow in the four diagonal directions.
class Outline : public Shadow {
  ENGINE_OBJECT(Outline, Shadow)
  void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
