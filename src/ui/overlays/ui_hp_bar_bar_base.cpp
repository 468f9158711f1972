/*
 * Places one bar over its target by projecting the target's position plus offset to the screen and
 * dividing by the group's scale factor. Init stores the key, target and group that UpdatePos works
 * from.
 */
#include "ui/overlays/ui_hp_bar_bar_base.h"

#include "engine/render/camera.h"
#include "ui/overlays/ui_hp_bar_group_widget.h"

ENGINE_REGISTER(UI_HpBar_BarBase);

void UI_HpBar_BarBase::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("offset", offset);
}

void UI_HpBar_BarBase::Init(int instanceID, engine::Transform* target_,
                            UI_HpBarGroupWidget* group_) {
  InstanceID = instanceID;
  target = target_;
  group = group_;
  thisRect = dynamic_cast<engine::RectTransform*>(transform());
}

void UI_HpBar_BarBase::UpdatePos() {
  UI_HpBarGroupWidget* owner = group.get();
  engine::Transform* tracked = target.get();
  if (!tracked) {
    // ClearItem hands this bar's object over for destruction, so the method returns right after
    // it.
    if (owner) owner->ClearItem(InstanceID);
    return;
  }
  engine::RectTransform* rect = thisRect.get();
  engine::Camera* camera = owner ? owner->mainCamera.get() : nullptr;
  if (!rect || !camera) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(tracked->position() + offset);
  const float s = owner->ScaleFactor();
  // A screen x of 960 at scale 1.5 becomes 640 UI units.
  rect->set_anchoredPosition(engine::Vector2(screen.x / s, screen.y / s));
}
