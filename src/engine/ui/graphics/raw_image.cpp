/*
 * Draws one texture on a single quad, with uvRect choosing the part shown. Setters ignore
 * unchanged values and otherwise dirty just what depends on them: uvRect lives in the vertices,
 * while a new texture also touches the material.
 */
#include "engine/ui/graphics/raw_image.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER(RawImage);

void RawImage::Fields(FieldVisitor& v) {
  MaskableGraphic::Fields(v);
  v("texture", texture_);
  v("uvRect", uvRect_);
}

void RawImage::set_texture(Texture2D* t) {
  if (texture_.get() == t) return;
  texture_ = t;
  SetVerticesDirty();
  SetMaterialDirty();
}

void RawImage::set_uvRect(const Rect& r) {
  if (r == uvRect_) return;
  uvRect_ = r;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  Texture2D* t = texture_.get();
  RectTransform* rt = rectTransform();
  if (!t || !rt) return;
  // A 256 by 128 texture with a uvRect 0.5 wide and 1 high gives 128 by 128.
  float w = std::round(static_cast<float>(t->width()) * uvRect_.width);
  float h = std::round(static_cast<float>(t->height()) * uvRect_.height);
  // With both anchors at one point, sizeDelta is the size itself and not an addition to the anchor
  // span.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(Vector2(w, h));
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  Rect r = GetPixelAdjustedRect();
  Color32 c = vertexColor();
  vh.AddVert(Vector3(r.xMin(), r.yMin()), c, Vector4(uvRect_.xMin(), uvRect_.yMin()));
  vh.AddVert(Vector3(r.xMin(), r.yMax()), c, Vector4(uvRect_.xMin(), uvRect_.yMax()));
  vh.AddVert(Vector3(r.xMax(), r.yMax()), c, Vector4(uvRect_.xMax(), uvRect_.yMax()));
  vh.AddVert(Vector3(r.xMax(), r.yMin()), c, Vector4(uvRect_.xMax(), uvRect_.yMin()));
  // The fixed indices 0 to 3 rely on the Clear() above.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

}  // namespace engine
