#pragma once
#include "engine/assets/sprite.h"
#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/vertex_helper.h"

namespace engine {

// What the image mesh generators need, gathered from an Image.
struct ImageMeshInput {
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  Color32 color{255, 255, 255, 255};
  const Sprite* sprite = nullptr;
  float pixelsPerUnit = 1.0f;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  int fillOrigin = 0;
};

// One quad for the sprite (padding and aspect respected).
void GenerateSimpleImage(VertexHelper& vh, const ImageMeshInput& in);
// Nine quads by the sprite border (eight without the centre); simple without a border.
void GenerateSlicedImage(VertexHelper& vh, const ImageMeshInput& in);
// The centre repeated at sprite size, edges repeated along their length, corners once.
void GenerateTiledImage(VertexHelper& vh, const ImageMeshInput& in);
// A linear fill (one quad) or a radial fill: one quad per quarter turn started.
void GenerateFilledImage(VertexHelper& vh, const ImageMeshInput& in);

// The drawn rect of a simple image: the rect shrunk by sprite padding and kept to the sprite
// aspect when asked.
Rect ImageDrawingRect(const ImageMeshInput& in);

}  // namespace engine
