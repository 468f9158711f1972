/*
 * Gives the maskable graphics below a rect mask their clip, in root canvas space. The mask only
 * triggers the work: each graphic walks up its parents in RecalculateClipping() and reads
 * canvasRect() from the enabled masks it meets. While enabled, a mask is also listed in
 * UIRegistry, so adding and removing must stay paired.
 */
#include "engine/ui/graphics/rect_mask_2d.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/maskable_graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_registry.h"

namespace engine {

ENGINE_REGISTER(RectMask2D);

Rect RectInCanvasSpace(const RectTransform* rect, const Canvas* canvas) {
  if (!rect) return Rect();
  const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  if (!root) return rect->rect();
  auto corners = rect->GetWorldCorners();
  Transform* space = root->transform();
  // Starting from infinities lets the first corner set both bounds. A rotated rect gives its
  // enclosing box: a 100 unit square turned by 45 degrees becomes about 141 wide.
  Vector2 mn(Vector2::positiveInfinity()), mx(Vector2::negativeInfinity());
  for (auto& c : corners) {
    Vector2 p(space->InverseTransformPoint(c));
    mn = Vector2::Min(mn, p);
    mx = Vector2::Max(mx, p);
  }
  return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

void RectMask2D::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("padding", padding_);
}

void RectMask2D::Awake() { EnsureRectTransform(gameObject()); }

void RectMask2D::OnEnable() {
  UIRegistry::Get().rectMasks.Add(this);
  PerformClipping();
}

void RectMask2D::OnDisable() {
  UIRegistry::Get().rectMasks.Remove(this);
  // Graphics recompute from the masks still enabled, so this clip goes away only if the mask
  // already reports itself inactive here.
  for (MaskableGraphic* g : GetComponentsInChildren<MaskableGraphic>(true)) g->RecalculateClipping();
}

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Rect RectMask2D::canvasRect() const {
  Rect r = RectInCanvasSpace(rectTransform(), FindCanvasAbove(transform()));
  float xMin = r.xMin() + padding_.x, yMin = r.yMin() + padding_.y;
  float xMax = r.xMax() - padding_.z, yMax = r.yMax() - padding_.w;
  // Padding larger than the rect leaves an empty clip, not an inverted one: 60 on both sides of a
  // 100 wide rect gives zero width at 60.
  return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

bool RectMask2D::IsRaycastLocationValid(Vector2 sp, const ICanvasCamera* cam) const {
  if (!isActiveAndEnabled()) return true;
  RectTransform* rt = rectTransform();
  if (!rt) return true;
  Vector2 local;
  // A screen point that cannot be mapped onto the rect's plane counts as a miss.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, sp, cam, local)) return false;
  Rect r = rt->rect();
  Rect inner = Rect::MinMaxRect(r.xMin() + padding_.x, r.yMin() + padding_.y, r.xMax() - padding_.z,
                                r.yMax() - padding_.w);
  return inner.Contains(local);
}

void RectMask2D::PerformClipping() {
  for (MaskableGraphic* g : GetComponentsInChildren<MaskableGraphic>(false)) g->RecalculateClipping();
}

}  // namespace engine
