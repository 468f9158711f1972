#pragma once
#include "engine/core/fields.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"

class UI_HpBarGroupWidget;

// One bar of a UI_HpBarGroupWidget, kept over its target's screen point.
class UI_HpBar_BarBase : public engine::Behaviour {
  ENGINE_OBJECT(UI_HpBar_BarBase, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  virtual void Init(int instanceID, engine::Transform* target, UI_HpBarGroupWidget* group);
  // Removes the bar from its group once the target is gone.
  virtual void UpdatePos();
  virtual void Clear() {}

  engine::Ref<UI_HpBarGroupWidget> group;
  engine::Ref<engine::Transform> target;
  int InstanceID = 0;
  engine::Ref<engine::RectTransform> thisRect;
  engine::Vector3 offset;
};
