#pragma once
#include "engine/scene/component.h"

namespace engine {

class Mesh;

// Holds the mesh a MeshRenderer draws. `mesh()` gives a copy owned by this filter (made on
// first access, or an empty mesh when none is set) so edits stay local.
class MeshFilter : public Component {
  ENGINE_OBJECT(MeshFilter, Component)

  Mesh* sharedMesh() const;
  void set_sharedMesh(Mesh* mesh);
  Mesh* mesh();
  void set_mesh(Mesh* mesh);

  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;

 private:
  Ref<Mesh> mesh_;
  bool own_ = false;      // mesh_ is already this filter's to edit
  Ref<Mesh> ownCopy_;     // made here, destroyed with the filter
};

}  // namespace engine
