/*
 * Converts between screen points and rect space, and mirrors or transposes rect layouts. The
 * hit-test functions build on each other: a screen point becomes a ray, the ray meets the rect's
 * plane, the world point becomes local, and the local point is tested against the rect. The flip
 * functions work through RectTransform's setters, so placement is reapplied as values change.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const ICanvasCamera* cam, Vector2 sp) {
  if (cam) return cam->ScreenPointToRay(sp);
  // Without a camera the ray runs straight along z, so it keeps the screen x and y wherever it
  // meets an unrotated rect.
  return Ray(Vector3(sp.x, sp.y, -100.0f), Vector3::forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(const ICanvasCamera* cam, const Vector3& p) {
  if (cam) return Vector2(cam->WorldToScreenPoint(p));
  return Vector2(p.x, p.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vector2 sp,
                                                              const ICanvasCamera* cam,
                                                              Vector3& world) {
  world = Vector3::zero();
  if (!rect) return false;
  Ray ray = ScreenPointToRay(cam, sp);
  Vector3 normal = rect->rotation() * Vector3::back();
  float denom = Vector3::Dot(ray.direction, normal);
  // A ray nearly parallel to the plane has no usable intersection, and dividing by such a small
  // value would blow up t.
  if (std::fabs(denom) < 1e-6f) return false;
  float t = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
  world = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 sp,
                                                              const ICanvasCamera* cam,
                                                              Vector2& local) {
  // Cleared first, so a caller that ignores the false result reads zero.
  local = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
  local = Vector2(rect->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp,
                                                        const ICanvasCamera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
  return rect->rect().Contains(local);
}

void RectTransformUtility::FlipLayoutOnAxis(RectTransform* rect, int axis, bool keepPositioning,
                                            bool recursive) {
  if (!rect) return;
  if (axis != 0 && axis != 1) {
    Log::Error("FlipLayoutOnAxis: axis must be 0 or 1", rect);
    return;
  }
  // Children are flipped with keepPositioning false even if this rect keeps its place, so the
  // contents are mirrored inside it.
  if (recursive)
    for (Transform* c : rect->children())
      if (auto* rc = dynamic_cast<RectTransform*>(c)) FlipLayoutOnAxis(rc, axis, false, true);
  Vector2 pivot = rect->pivot();
  pivot[axis] = 1.0f - pivot[axis];
  rect->set_pivot(pivot);
  if (keepPositioning) return;
  Vector2 ap = rect->anchoredPosition();
  ap[axis] = -ap[axis];
  Vector2 amin = rect->anchorMin(), amax = rect->anchorMax();
  // Saved because amin is overwritten before amax needs it. Anchors 0.2 to 0.5 become 0.5 to 0.8,
  // which keeps min below max.
  float oldMin = amin[axis];
  amin[axis] = 1.0f - amax[axis];
  amax[axis] = 1.0f - oldMin;
  rect->set_anchorMin(amin);
  rect->set_anchorMax(amax);
  rect->set_anchoredPosition(ap);
}

void RectTransformUtility::FlipLayoutAxes(RectTransform* rect, bool keepPositioning,
                                          bool recursive) {
  if (!rect) return;
  // As in FlipLayoutOnAxis, descendants also swap their anchors and positions, whatever was asked
  // for the top rect.
  if (recursive)
    for (Transform* c : rect->children())
      if (auto* rc = dynamic_cast<RectTransform*>(c)) FlipLayoutAxes(rc, false, true);
  auto swap = [](Vector2 v) { return Vector2(v.y, v.x); };
  rect->set_pivot(swap(rect->pivot()));
  // A size delta of (100, 30) becomes (30, 100), even when positioning is kept.
  rect->set_sizeDelta(swap(rect->sizeDelta()));
  if (keepPositioning) return;
  Vector2 amin = swap(rect->anchorMin()), amax = swap(rect->anchorMax());
  rect->set_anchorMin(amin);
  rect->set_anchorMax(amax);
  rect->set_anchoredPosition(swap(rect->anchoredPosition()));
}

}  // namespace engine
