#pragma once
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/raycast_filter.h"

// Lets its object take part in pointer ray tests only while focused.
class UIFocus : public engine::Behaviour, public engine::ICanvasRaycastFilter {
  ENGINE_OBJECT(UIFocus, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    v("IsFocus", IsFocus);
  }
  bool IsRaycastLocationValid(engine::Vector2, const engine::ICanvasCamera*) const override { return IsFocus; }

  bool IsFocus = false;
};
