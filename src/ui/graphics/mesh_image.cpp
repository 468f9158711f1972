/*
 * Replaces a graphic's mesh with the triangles of a MeshMask polygon. Update watches the transform
 * and marks the vertices dirty after a change; ModifyMesh then fetches the mask's points, clips
 * them to DrawnArea if asked, and spreads UvRect over the graphic's rect. MeshImage and
 * MeshRawImage supply those two from their own graphic component, which they look up on first use
 * and keep.
 */
#include "ui/graphics/mesh_image.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/graphics/image_util.h"
#include "ui/graphics/triangulator.h"

ENGINE_REGISTER(MeshGraphicEffect);
ENGINE_REGISTER(MeshImage);
ENGINE_REGISTER(MeshRawImage);

using engine::Vector2;
using engine::Vector4;

void MeshGraphicEffect::Fields(engine::FieldVisitor& v) {
  BaseMeshEffect::Fields(v);
  v("mask", mask);
  v("isRebuildMeshMask", isRebuildMeshMask);
}

void MeshGraphicEffect::Update() {
  engine::Transform* t = transform();
  // The comparison is with the transform at the last accepted change, so slow drift adds up until
  // it passes the limit. A squared length of 1e-10 is a distance of 1e-5.
  bool moved = (t->localPosition() - lastPos).sqrMagnitude() >= 1e-10f ||
               (t->localScale() - lastScale).sqrMagnitude() >= 1e-10f ||
               engine::Quaternion::Dot(t->localRotation(), lastRot) <= 0.999999f;
  if (!moved) return;
  if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
  lastPos = t->localPosition();
  lastRot = t->localRotation();
  lastScale = t->localScale();
}

void MeshGraphicEffect::ModifyMesh(engine::VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  // The graphic's own vertices go before the mask is checked, so without a mask nothing is drawn.
  vh.Clear();
  _uiVertices.clear();
  MeshMask* m = mask.get();
  engine::Graphic* g = graphic();
  if (!m || !g) return;
  std::vector<Vector2> points = m->VerticesIn(transform());
  std::vector<int> indices = m->triangles;
  if (isRebuildMeshMask) {
    std::vector<Vector2> clipped;
    if (ImageUtil::PolygonClip(points, DrawnArea(), clipped)) {
      // The hull repeats its start point at the end; left in, it would give the triangulator an
      // edge of zero length.
      if (clipped.size() > 1 && (clipped.back() - clipped.front()).sqrMagnitude() < 1e-10f) clipped.pop_back();
      points = clipped;
      // The authored triples index the mask's vertices and do not fit the clipped outline, so new
      // ones are cut.
      indices = Triangulator(points).Triangulate();
    }
  }
  if (indices.empty() || points.empty()) return;
  const Vector4 uv = UvRect();
  const engine::Rect r = g->rectTransform()->rect();
  const Vector2 pivot = g->rectTransform()->pivot();
  // A zero-sized rect gives every vertex the pivot's texture coordinate.
  const float du = r.width != 0 ? (uv.z - uv.x) / r.width : 0;
  const float dv = r.height != 0 ? (uv.w - uv.y) / r.height : 0;
  const engine::Color32 color = g->vertexColor();
  for (const Vector2& p : points) {
    engine::UIVertex v;
    v.position = engine::Vector3(p.x, p.y, 0);
    v.normal = engine::Vector3::zero();
    v.tangent = Vector4(0, 0, 0, 0);
    v.color = color;
    // Local positions are measured from the pivot, so the pivot's texture coordinate is the base.
    // With u from 0 to 1, width 100 and pivot 0.5, du is 0.01: x = -50 gives u = 0 and x = 50
    // gives u = 1.
    v.uv0 = Vector4(uv.x + (uv.z - uv.x) * pivot.x + du * p.x, uv.y + (uv.w - uv.y) * pivot.y + dv * p.y, 0, 0);
    _uiVertices.push_back(v);
  }
  const int count = static_cast<int>(_uiVertices.size());
  for (int i : indices)
    if (i < 0 || i >= count) return;  // a mask index past its vertices: draw nothing rather than garbage
  vh.AddUIVertexStream(_uiVertices, indices);
}

engine::Image* MeshImage::image() {
  if (!_image.get()) _image = gameObject()->GetComponent<engine::Image>();
  return _image.get();
}

Vector4 MeshImage::GetDrawingDimensions(engine::Sprite* activeSprite, bool) {
  Vector4 m = activeSprite ? activeSprite->padding : Vector4(0, 0, 0, 0);
  engine::Image* img = image();
  engine::Rect r = img ? img->GetPixelAdjustedRect() : engine::Rect();
  float sw = activeSprite ? std::nearbyint(activeSprite->rect.width) : 0;
  float sh = activeSprite ? std::nearbyint(activeSprite->rect.height) : 0;
  // Without a sprite size there are no margins to scale.
  float fx0 = sw != 0 ? m.x / sw : 0, fx1 = sw != 0 ? (sw - m.z) / sw : 1;
  float fy0 = sh != 0 ? m.y / sh : 0, fy1 = sh != 0 ? (sh - m.w) / sh : 1;
  // For a sprite 100 wide with margins 10 and 20 in a rect 200 wide at x = 0, the fractions are
  // 0.1 and 0.8, so the drawn area runs from 20 to 160.
  return {r.x + r.width * fx0, r.y + r.height * fy0, r.x + r.width * fx1, r.y + r.height * fy1};
}

std::vector<Vector2> MeshImage::DrawnArea() {
  engine::Image* img = image();
  if (!img) return {};
  engine::Sprite* sprite = img->activeSprite();
  if (sprite && !sprite->vertices.empty()) {
    engine::Rect r = img->GetPixelAdjustedRect();
    Vector2 pivot = img->rectTransform()->pivot();
    engine::Vector3 bounds = sprite->bounds().size();
    std::vector<Vector2> area;
    for (const Vector2& v : sprite->vertices) {
      // The outline stretches with the rect by the ratio of rect size to sprite bounds; a flat
      // axis gives 0 instead of a division by zero.
      float x = bounds.x != 0 ? r.width * v.x / bounds.x : 0;
      float y = bounds.y != 0 ? r.height * v.y / bounds.y : 0;
      // Moves the points from the sprite's pivot to the rect's. With width 100, a sprite pivot of
      // 0.5 and a rect pivot of 0, they shift right by 50.
      area.emplace_back(x - (pivot.x - sprite->pivot.x) * r.width, y - (pivot.y - sprite->pivot.y) * r.height);
    }
    return area;
  }
  Vector4 d = GetDrawingDimensions(sprite, false);
  return {{d.x, d.y}, {d.x, d.w}, {d.z, d.w}, {d.z, d.y}};
}

Vector4 MeshImage::UvRect() {
  engine::Image* img = image();
  engine::Sprite* sprite = img ? img->activeSprite() : nullptr;
  // Without a sprite every vertex gets the texture coordinate (0, 0).
  return sprite ? sprite->innerUV() : Vector4(0, 0, 0, 0);
}

engine::RawImage* MeshRawImage::image() {
  if (!_image.get()) _image = gameObject()->GetComponent<engine::RawImage>();
  return _image.get();
}

std::vector<Vector2> MeshRawImage::DrawnArea() {
  engine::RawImage* img = image();
  // PolygonClip rejects an empty area, so ModifyMesh then keeps the mask polygon unclipped.
  if (!img) return {};
  engine::Rect r = img->rectTransform()->rect();
  return {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
}

Vector4 MeshRawImage::UvRect() {
  engine::RawImage* img = image();
  if (!img || !img->texture()) return {0, 0, 0, 0};
  engine::Rect uv = img->uvRect();
  return {uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()};
}
