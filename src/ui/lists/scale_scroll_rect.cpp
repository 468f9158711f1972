/*
 * Adds zooming to a scroll view by pinch, mouse wheel or slider. Pinch and wheel both go through
 * `Scale`, which limits the zoom, updates the slider and keeps the point under the fingers or
 * cursor in place. The slider's own changes arrive in `OnValueChange`, and the `ignore` flag stops
 * the two from calling each other in a circle. Drag events are held back while two fingers are
 * down.
 */
#include "ui/lists/scale_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/framework/ui_manager.h"

ENGINE_REGISTER(ScaleScrollRect);

void ScaleScrollRect::Fields(engine::FieldVisitor& v) {
  ScrollRect::Fields(v);
  v("maxScale", maxScale);
  v("minScale", minScale);
  v("rectTransform", rectTransform);
  v("scaleSilder", scaleSilder);
  v("ZoomFactor", ZoomFactor);
}

// Maps a scale to the slider's 0 to 1: limits 1 and 3 with scale 2.5 give 0.75.
float ScaleScrollRect::SliderFraction(float scale) const {
  const float range = maxScale - minScale;
  return range != 0 ? (scale - minScale) / range : 0;  // equal limits leave nothing to slide
}

void ScaleScrollRect::Awake() {
  ScrollRect::Awake();
  if (engine::Slider* slider = scaleSilder.get()) {
    // Set before the listener is added, so that this first value does not write the scale back.
    if (engine::RectTransform* c = content()) slider->set_value(SliderFraction(c->localScale().x));
    slider->onValueChanged().AddListener({this, &ScaleScrollRect::OnValueChange});
  }
}

bool ScaleScrollRect::PointerInRect(engine::Vector2 screen, engine::Vector2& local) const {
  engine::RectTransform* rt = rectTransform.get();
  if (!rt) return false;
  engine::Canvas* root = H_UIFramework::UIManager::GetRootCanvas();
  const engine::ICanvasCamera* camera = root ? root->worldCamera() : nullptr;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, camera, local);
}

void ScaleScrollRect::Update() {
  if (!active || !content()) return;
  if (engine::Input::touchCount() == 2) {
    engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    float dx = std::fabs(a.position.x - b.position.x), dy = std::fabs(a.position.y - b.position.y);
    // A new second finger sets the starting distance, otherwise the first move would jump.
    if (b.phase == engine::TouchPhase::Began) {
      preX = dx;
      preY = dy;
    }
    if (a.phase == engine::TouchPhase::Moved && b.phase == engine::TouchPhase::Moved) {
      float width = content()->rect().width * 0.9f;
      if (width > 0) {
        // Spreading the fingers by 90 units over content 1000 wide adds 90 / 900, so 0.1, to the
        // scale.
        float scale = (dx + dy - preX - preY) / width + content()->localScale().x;
        engine::Vector2 center;
        PointerInRect((a.position + b.position) * 0.5f, center);
        Scale(center, scale);
      }
    }
    // Stored each frame, so the next one adds only its own change.
    preX = dx;
    preY = dy;
    return;
  }
  engine::Vector3 mouse = engine::Input::mousePosition();
  engine::Vector2 point;
  float wheel = engine::Input::mouseScrollDelta().y;
  if (wheel != 0 && PointerInRect({mouse.x, mouse.y}, point)) {
    preSize += wheel * ZoomFactor;
    // Keeps the limited value, so turning the wheel beyond a limit does not build up.
    preSize = Scale(point, preSize);
  }
}

float ScaleScrollRect::Scale(engine::Vector2 center, float scale) {
  // The limits may be given in either order; `std::clamp` needs the lower one first.
  scale = std::clamp(scale, std::min(minScale, maxScale), std::max(minScale, maxScale));
  if (engine::Slider* slider = scaleSilder.get()) {
    ignore = true;
    slider->set_value(SliderFraction(scale));
    ignore = false;
  }
  engine::RectTransform* c = content();
  engine::RectTransform* rt = rectTransform.get();
  if (!c) return scale;
  // The content point under `center` before scaling, in `rectTransform` space afterwards.
  engine::Vector3 world = rt ? rt->TransformPoint(engine::Vector3(center.x, center.y, 0)) : engine::Vector3();
  // Must be read before the scale changes, as it identifies the content point to hold still.
  engine::Vector3 contentLocal = c->InverseTransformPoint(world);
  c->set_localScale({scale, scale, 1});
  if (rt) {
    engine::Vector3 after = rt->InverseTransformPoint(c->TransformPoint(contentLocal));
    // If the point slid from 100 to 120, the content moves back by 20.
    engine::Vector2 shift(center.x - after.x, center.y - after.y);
    c->set_anchoredPosition(c->anchoredPosition() + shift);
  }
  return scale;
}

// Scales without shifting the position, unlike `Scale`.
void ScaleScrollRect::OnValueChange(float value) {
  if (ignore) return;
  float scale = minScale + engine::Mathf::Clamp01(value) * (maxScale - minScale);
  scale = std::clamp(scale, std::min(minScale, maxScale), std::max(minScale, maxScale));
  if (engine::RectTransform* c = content()) c->set_localScale({scale, scale, 1});
}

void ScaleScrollRect::OnBeginDrag(engine::PointerEventData& e) {
  if (engine::Input::touchCount() >= 2) return;
  ScrollRect::OnBeginDrag(e);
}

void ScaleScrollRect::OnDrag(engine::PointerEventData& e) {
  const int touches = engine::Input::touchCount();
  if (touches >= 2) {
    touchNum = touches;
    return;
  }
  // Restarting the drag takes the remaining finger as the new origin, so the content does not jump
  // after a pinch.
  if (touches == 1 && touchNum >= 2) {
    touchNum = 1;
    ScrollRect::OnBeginDrag(e);  // the pinch ended: drag on from here
    return;
  }
  ScrollRect::OnDrag(e);
}

void ScaleScrollRect::OnEndDrag(engine::PointerEventData& e) {
  // Forgets the pinch, so the next single-finger drag starts normally.
  touchNum = 0;
  ScrollRect::OnEndDrag(e);
}
