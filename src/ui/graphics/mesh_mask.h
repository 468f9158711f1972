#pragma once
#include <vector>

#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/graphics/image.h"

// A polygon (authored vertices and index triples) that the mesh images and buttons under it
// draw and hit-test instead of their rectangles.
class MeshMask : public engine::Behaviour {
  ENGINE_OBJECT(MeshMask, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  // Links itself to the mesh components of every active image below it.
  void Awake() override;

  engine::Image* image();
  // The outline is authored ahead of run time; nothing to do here.
  void CreateMeshMaskByImage() {}
  void CreateMeshMaskByPolygonCollider2D() {}
  // The vertices carried from this mask's local space into `target`'s local space.
  std::vector<engine::Vector2> VerticesIn(const engine::Transform* target) const;

  std::vector<int> triangles;
  std::vector<engine::Vector2> vertices;

 private:
  engine::Ref<engine::Image> _image;
};
