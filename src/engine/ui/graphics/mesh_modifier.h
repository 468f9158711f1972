#pragma once
#include "engine/scene/behaviour.h"
#include "engine/ui/graphics/vertex_helper.h"

namespace engine {

class Graphic;

// A component on a graphic's object that edits its mesh after it is built; modifiers run in
// component order.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Base of the mesh effects: dirties the graphic's vertices when switched on or off.
class BaseMeshEffect : public Behaviour, public IMeshModifier {
  ENGINE_OBJECT(BaseMeshEffect, Behaviour)

  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }
  Graphic* graphic() const;

 protected:
  void Refresh();
};

}  // namespace engine
