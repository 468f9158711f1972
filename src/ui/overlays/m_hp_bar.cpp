/*
 * Extends the base bar with a level label and calls UpdatePos at the end of Init, once the base
 * has stored the target and group that the placing reads.
 */
#include "ui/overlays/m_hp_bar.h"

#include <string>

ENGINE_REGISTER(MHpBar);

void MHpBar::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("level", level);
}

void MHpBar::Init(int instanceID, engine::Transform* target_, UI_HpBarGroupWidget* group_) {
  UI_HpBar_BarBase::Init(instanceID, target_, group_);
  UpdatePos();
}

void MHpBar::UpdatePos() { UI_HpBar_BarBase::UpdatePos(); }

void MHpBar::Clear() {}

void MHpBar::UpdateValue(int value) {
  if (engine::Text* label = level.get()) label->set_text("$" + std::to_string(value));
}
