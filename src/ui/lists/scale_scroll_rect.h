#pragma once
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"

// A scroll view whose content also zooms: a two-finger pinch or the mouse wheel scale it
// between minScale and maxScale around the pointer, kept in step with an optional slider.
class ScaleScrollRect : public engine::ScrollRect {
  ENGINE_OBJECT(ScaleScrollRect, engine::ScrollRect)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void Active() { active = true; }
  void UnActive() { active = false; }
  // Scales the content about `center` (a point in `rectTransform`); returns the clamped scale.
  float Scale(engine::Vector2 center, float scale);
  void OnValueChange(float value);

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  float maxScale = 1.5f;
  float minScale = 0.2f;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Slider> scaleSilder;
  int touchNum = 0;
  float preX = 0, preY = 0;
  float ZoomFactor = 0.5f;
  bool active = false;
  float preSize = 1;
  engine::Vector2 last;
  bool ignore = false;

 private:
  float SliderFraction(float scale) const;
  bool PointerInRect(engine::Vector2 screen, engine::Vector2& local) const;
};
