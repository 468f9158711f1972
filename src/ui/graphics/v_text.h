#pragma once
#include "engine/ui/text/text.h"

// A label that can set its characters in vertical columns, read top to bottom with the
// columns running from right to left. Characters are moved, never rotated.
class VText : public engine::Text {
  ENGINE_OBJECT(VText, engine::Text)

  void Fields(engine::FieldVisitor& v) override;
  void VirticalText(engine::VertexHelper& vh);
  void modifyText(engine::VertexHelper& vh, int i, int charYPos, int charXPos);

  bool m_Virtical = false;
  float lineSpace = 1, textSpace = 1, xOffset = 0, yOffset = 0;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};
