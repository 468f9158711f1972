#pragma once
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/raycast_filter.h"

namespace engine {

class Canvas;
class RectTransform;

// Clips the maskable graphics below to its rect (shrunk by padding: left, bottom, right,
// top); ray tests outside the rect miss.
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
  ENGINE_OBJECT(RectMask2D, Behaviour)

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Vector4 padding() const { return padding_; }
  void set_padding(const Vector4& p) { padding_ = p; }
  RectTransform* rectTransform() const;
  // The clip rect in root canvas space.
  Rect canvasRect() const;
  bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* cam) const override;
  // Applies the clip to every maskable graphic below.
  void PerformClipping();

 private:
  Vector4 padding_{0, 0, 0, 0};
};

// A rect's bounding box in the space of its root canvas (or its own local rect when there is
// no canvas).
Rect RectInCanvasSpace(const RectTransform* rect, const Canvas* canvas);

}  // namespace engine
