#pragma once
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

// Makes a picture of a fixed aspect ratio cover the whole UI root, overflowing on one axis;
// either centred on the root or hanging from the middle of its parent's top edge.
class FullAreaImage : public engine::Behaviour {
  ENGINE_OBJECT(FullAreaImage, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void ApplySafeArea();

  float proportion = 1.777778f;  // height over width: a picture 9 wide and 16 high
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> rootTransform;
  bool topCenter = false;
};
