#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

// Rebuilds the layouts rooted at its rectangles at once; templates bind Refresh to events.
class UIRefreshLayout : public engine::Behaviour {
  ENGINE_OBJECT(UIRefreshLayout, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Refresh", &UIRefreshLayout::Refresh);
  }

  // Missing entries and those switched off themselves are skipped.
  void Refresh();

  std::vector<engine::Ref<engine::RectTransform>> rectTransforms;
};
