#pragma once
#include "engine/core/fields.h"
#include "engine/ui/text/text.h"
#include "ui/overlays/ui_hp_bar_bar_base.h"

// The game's HP bar: a level label, placed in the frame it is made.
class MHpBar : public UI_HpBar_BarBase {
  ENGINE_OBJECT(MHpBar, UI_HpBar_BarBase)

  void Fields(engine::FieldVisitor& v) override;
  void Init(int instanceID, engine::Transform* target, UI_HpBarGroupWidget* group) override;
  void UpdatePos() override;
  void Clear() override;
  void UpdateValue(int value);

  engine::Ref<engine::Text> level;
};
