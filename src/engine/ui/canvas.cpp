/*
 * Keeps a root canvas's rectangle matched to the screen or its camera's view, and answers which
 * canvas governs nesting, sorting and visibility. Enabling, reparenting and the setters that
 * affect layout lead to UpdateRootRect, which acts only on an active root canvas outside world
 * space. Root, sorting and camera queries climb the parent chain through FindCanvasAbove on each
 * call, so no cached hierarchy can go stale. An enabled canvas is registered in UIRegistry, whose
 * sorted list gives the render order.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/app/screen.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layers.h"
#include "engine/ui/ui_registry.h"

namespace engine {

ENGINE_REGISTER(Canvas);

// The visitor is handed the fields themselves, so values it writes do not pass through the
// setters' checks or trigger UpdateRootRect.
void Canvas::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("renderMode", renderMode_);
  v("worldCamera", worldCamera_);
  v("sortingOrder", sortingOrder_);
  v("overrideSorting", overrideSorting_);
  v("planeDistance", planeDistance_);
  v("scaleFactor", scaleFactor_);
  v("referencePixelsPerUnit", referencePixelsPerUnit_);
}

void Canvas::Awake() { EnsureRectTransform(gameObject()); }

void Canvas::OnEnable() {
  UIRegistry::Get().canvases.Add(this);
  CanvasUpdateRegistry::Get();  // the per-frame canvas update runs from now on
  // The scaler goes first so that a factor it sets is in place when the rect is sized. The
  // explicit update below is still needed, because set_scaleFactor returns early when the factor
  // is unchanged.
  if (CanvasScaler* scaler = GetComponent<CanvasScaler>()) scaler->Handle();
  UpdateRootRect();
}

void Canvas::OnDisable() { UIRegistry::Get().canvases.Remove(this); }

// A new parent can make a nested canvas a root one, which then has to size itself.
void Canvas::OnTransformParentChanged() { UpdateRootRect(); }

void Canvas::set_renderMode(RenderMode mode) {
  renderMode_ = mode;
  UpdateRootRect();
}

ICanvasCamera* Canvas::worldCamera() const {
  return dynamic_cast<ICanvasCamera*>(worldCamera_.get());
}

// Null is accepted and clears the camera. A component that is not an ICanvasCamera is logged and
// also stored as null, so the previous camera is not kept.
void Canvas::set_worldCamera(Component* camera) {
  if (camera && !dynamic_cast<ICanvasCamera*>(camera)) {
    Log::Error("Canvas.worldCamera: '" + camera->GetType().name + "' is not a camera", this);
    camera = nullptr;
  }
  worldCamera_ = camera;
  UpdateRootRect();
}

void Canvas::set_planeDistance(float d) {
  planeDistance_ = d;
  UpdateRootRect();
}

void Canvas::set_scaleFactor(float s) {
  // Written as !(s > 0) so that NaN is caught along with zero and negatives. UpdateRootRect
  // divides by this factor.
  if (!(s > 0.0f) || !std::isfinite(s)) {
    Log::Error("Canvas.scaleFactor must be positive; using 1", this);
    s = 1.0f;
  }
  if (s == scaleFactor_) return;
  scaleFactor_ = s;
  UpdateRootRect();
}

void Canvas::set_referencePixelsPerUnit(float v) {
  referencePixelsPerUnit_ = v > 0 ? v : 100.0f;
}

RectTransform* Canvas::rectTransform() const {
  return dynamic_cast<RectTransform*>(transform());
}

// The search includes t itself, so callers looking for an ancestor must pass the parent. Disabled
// or inactive canvases are passed over.
Canvas* FindCanvasAbove(const Transform* t) {
  for (; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (auto& c : go->components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->isActiveAndEnabled())
        return canvas;
  }
  return nullptr;
}

Canvas* Canvas::parentCanvas() const {
  Transform* p = transform() ? transform()->parent() : nullptr;
  return FindCanvasAbove(p);
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

// Climbs to the nearest canvas that overrides sorting, or to the root if none does. With a root of
// order 5 and a child of order 9, the child sorts at 5, or at 9 once its overrideSorting is on.
Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting_) {
    Canvas* p = c->parentCanvas();
    if (!p) break;
    c = p;
  }
  return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const { return sortingCanvas()->sortingOrder_; }

// A nested canvas shares the index of its sorting canvas; -1 means that canvas is not in the
// sorted list.
int Canvas::renderOrder() const {
  auto order = UIRegistry::Get().SortedCanvases();
  Canvas* sc = sortingCanvas();
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == sc) return static_cast<int>(i);
  return -1;
}

// The ignore layer on this canvas or an enabled canvas above it hides it. The camera's mask is
// then tested against this object's own layer, and skipped when there is no event camera.
bool Canvas::IsDisplayed() const {
  for (const Canvas* c = this; c; c = c->parentCanvas())
    if (c->gameObject()->layer() == ui_layers::kIgnoreDisplay) return false;
  if (ICanvasCamera* cam = rootCanvas()->eventCamera())
    if (!ui_layers::InMask(cam->cullingMask(), gameObject()->layer())) return false;
  return true;
}

ICanvasCamera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  return root->worldCamera();
}

void Canvas::UpdateRootRect() {
  // Nested and world-space canvases keep the rect they were given.
  if (!isActiveAndEnabled() || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // With no usable screen size the last rect stays, which also avoids dividing by a zero width
  // below.
  if (!(w > 0) || !(h > 0)) return;
  float s = scaleFactor_;
  rt->set_anchorMin(Vector2::zero());
  rt->set_anchorMax(Vector2::zero());
  rt->set_pivot(Vector2(0.5f, 0.5f));
  // The size shrinks by the factor and the scale grows by it: 1920x1080 at factor 2 gives 960x540
  // units drawn at scale 2, still filling the screen.
  rt->set_sizeDelta(Vector2(w / s, h / s));
  ICanvasCamera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  Vector3 center(w * 0.5f, h * 0.5f, 0.0f);
  Quaternion rotation = Quaternion::identity();
  float worldPerUnit = s;
  if (cam) {
    center = cam->ScreenToWorldPoint(Vector3(w * 0.5f, h * 0.5f, planeDistance_));
    Vector3 right = cam->ScreenToWorldPoint(Vector3(w, h * 0.5f, planeDistance_));
    // World distance from centre to right edge over half the pixel width gives world units per
    // pixel. With a distance of 8, width 1920 and factor 2, that is 8 / 960 * 2, about 0.0167; the
    // 960-unit rect then spans 16, the full view.
    worldPerUnit = (right - center).magnitude() / (w * 0.5f) * s;
    rotation = cam->cameraRotation();
  }
  Vector3 scale(worldPerUnit, worldPerUnit, worldPerUnit);
  if (rt->localScale() != scale || rt->lossyScale() != scale) {
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    // Dividing by the parent's scale cancels it out: a wanted 2 under a parent of 4 becomes a
    // local 0.5. A parent axis near zero is left out of the division.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    rt->set_localScale(Vector3(div(scale.x, parentScale.x), div(scale.y, parentScale.y),
                               div(scale.z, parentScale.z)));
  }
  // Rotation and position are written only when they differ. The pivot is the middle of the rect,
  // so the position is the screen's centre.
  if (rt->rotation() != rotation) rt->set_rotation(rotation);
  if (rt->position() != center) rt->set_position(center);
}

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::Get().PerformUpdate(); }

}  // namespace engine
