#pragma once
#include "engine/ui/graphics/maskable_graphic.h"

namespace ZelkGameLibs {

// An invisible UI hit target: a graphic that draws no vertices but still takes pointer hits
// over its rect.
class EmptyForRaycast : public engine::MaskableGraphic {
  ENGINE_OBJECT(ZelkGameLibs::EmptyForRaycast, engine::MaskableGraphic)

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace ZelkGameLibs
