#pragma once
#include "engine/ui/graphics/maskable_graphic.h"

// A rectangular frame `lineWidth` wide whose first texture coordinate runs once around it
// (0 at the bottom-right corner, up the right side, along the top, down the left, back along
// the bottom to 1), so a material can animate a flow along the frame.
class UI_Flow : public engine::MaskableGraphic {
  ENGINE_OBJECT(UI_Flow, engine::MaskableGraphic)

  void Fields(engine::FieldVisitor& v) override;
  void UpdatePoint(engine::VertexHelper& vh);

  float lineWidth = 10;
  float lastLineWidth = 0, lastWidth = 0, lastHeight = 0;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { UpdatePoint(vh); }
};
