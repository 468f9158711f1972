#pragma once
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/graphics/mesh_modifier.h"

namespace engine {

// Draws a tinted copy of the mesh behind it, offset by the effect distance.
class Shadow : public BaseMeshEffect {
  ENGINE_OBJECT(Shadow, BaseMeshEffect)

  void Fields(FieldVisitor& v) override;
  void ModifyMesh(VertexHelper& vh) override;

  Color effectColor() const { return effectColor_; }
  void set_effectColor(const Color& c);
  Vector2 effectDistance() const { return effectDistance_; }
  void set_effectDistance(Vector2 d);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void set_useGraphicAlpha(bool v);

 protected:
  // Puts a tinted copy of the mesh per offset before the original vertices.
  void AddCopies(VertexHelper& vh, const std::vector<Vector2>& offsets) const;

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine
