#pragma once
#include "engine/scene/behaviour.h"
#include "ui/lists/ugui_wrap_content.h"

// Debug driver of a wrap grid: each child's "Text" label shows its item index.
class ScrollListDrawer : public engine::Behaviour {
  ENGINE_OBJECT(ScrollListDrawer, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDraw(int index, engine::Transform* trans);
  void UpdateChildrenCallback(int index, engine::Transform* trans) { OnDraw(index, trans); }
  // What the debug button "Add one item" does.
  void AddOneItem();

  engine::Ref<UGUIWrapContent> infinityGridLayoutGroup;
  int amount = 10;
};
