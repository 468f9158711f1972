#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class GameObject;
}

// Shows the first n of a row of objects and rebuilds their layout at once; templates bind
// Refresh to events.
class UIRule : public engine::Behaviour {
  ENGINE_OBJECT(UIRule, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  static void RegisterMethods(engine::MethodTable& t) { t.Add("Refresh", &UIRule::Refresh); }

  // A count of 0 or less leaves every rule object off.
  void Refresh(int count);

  std::vector<engine::Ref<engine::GameObject>> rules;
  engine::Ref<engine::RectTransform> rectTransform;
};
