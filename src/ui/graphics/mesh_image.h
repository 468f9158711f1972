#pragma once
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector4.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/mesh_modifier.h"
#include "engine/ui/graphics/raw_image.h"
#include "ui/graphics/mesh_mask.h"

// Replaces its graphic's rectangle by the mask polygon, optionally clipped to the graphic's
// drawn area, with texture coordinates from the graphic's rectangle.
class MeshGraphicEffect : public engine::BaseMeshEffect {
  ENGINE_OBJECT(MeshGraphicEffect, engine::BaseMeshEffect)

  void Fields(engine::FieldVisitor& v) override;
  void ModifyMesh(engine::VertexHelper& vh) override;
  // Rebuilds the mesh when this graphic moved relative to the mask.
  void Update() override;

  engine::Ref<MeshMask> mask;
  bool isRebuildMeshMask = false;

 protected:
  // The graphic's drawn area as a polygon in its local space.
  virtual std::vector<engine::Vector2> DrawnArea() = 0;
  // (uMin, vMin, uMax, vMax) mapped over the graphic's rectangle.
  virtual engine::Vector4 UvRect() = 0;

 private:
  std::vector<engine::UIVertex> _uiVertices;
  engine::Vector3 lastPos{0, 0, 0};
  engine::Quaternion lastRot = engine::Quaternion::identity();
  engine::Vector3 lastScale{1, 1, 1};
};

class MeshImage : public MeshGraphicEffect {
  ENGINE_OBJECT(MeshImage, MeshGraphicEffect)

  engine::Image* image();
  // The pixel-adjusted rect shrunk by the sprite's transparent margins: (x0, y0, x1, y1).
  engine::Vector4 GetDrawingDimensions(engine::Sprite* activeSprite, bool shouldPreserveAspect);

 protected:
  std::vector<engine::Vector2> DrawnArea() override;
  engine::Vector4 UvRect() override;

 private:
  engine::Ref<engine::Image> _image;
};

class MeshRawImage : public MeshGraphicEffect {
  ENGINE_OBJECT(MeshRawImage, MeshGraphicEffect)

  engine::RawImage* image();

 protected:
  std::vector<engine::Vector2> DrawnArea() override;
  engine::Vector4 UvRect() override;

 private:
  engine::Ref<engine::RawImage> _image;
};
