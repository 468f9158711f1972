#pragma once
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

// Makes its object cover exactly the area of the UI root above it, whatever its parent.
class FullArea : public engine::Behaviour {
  ENGINE_OBJECT(FullArea, engine::Behaviour)

  void Start() override;
  void ApplySafeArea();

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> rootTransform;
};
