#pragma once
#include "engine/ui/graphics/maskable_graphic.h"

// Draws nothing but takes part in pointer hit tests like any raycast-target graphic.
class Empty4Raycast : public engine::MaskableGraphic {
  ENGINE_OBJECT(Empty4Raycast, engine::MaskableGraphic)

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};
