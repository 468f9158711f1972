#pragma once
#include <string>
#include <vector>

#include "engine/assets/texture2d.h"
#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

namespace engine {

// A region of a texture drawn by images: rect in texture pixels, pivot, 9-slice border
// (left, bottom, right, top), padding, pixels per unit and an optional mesh.
class Sprite : public Object {
  ENGINE_OBJECT(Sprite, Object)

  void Fields(FieldVisitor& v) override;

  Ref<Texture2D> texture;
  Rect rect;                  // in texture pixels
  Vector2 pivot{0.5f, 0.5f};  // normalised within rect
  Vector4 border{0, 0, 0, 0};
  Vector4 padding{0, 0, 0, 0};
  float pixelsPerUnit = 100.0f;
  std::vector<Vector2> vertices;   // sprite mesh in local units; empty for a plain quad
  std::vector<int> triangles;

  Vector2 size() const { return Vector2(rect.width, rect.height); }
  Rect textureRect() const { return rect; }
  // UVs of the rect (outer) and of the rect inside the border (inner): (xMin, yMin, xMax, yMax).
  Vector4 outerUV() const;
  Vector4 innerUV() const;
  Bounds bounds() const;
  // Sprite atlas packing tag, when the sprite belongs to an atlas.
  std::string packingTag;
};

}  // namespace engine
