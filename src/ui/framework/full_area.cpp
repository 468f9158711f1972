/*
 * Resizes its object to match the UI root found on it or above it. Start looks up both transforms
 * and applies the size once; without a root it logs an error and changes nothing.
 */
#include "ui/framework/full_area.h"

#include "engine/scene/game_object.h"
#include "framework/core/dbg_manager.h"
#include "ui/framework/ui_root.h"

ENGINE_REGISTER(FullArea);

void FullArea::Start() {
  rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  rootTransform = UIRoot_::RootRectAbove(*this);
  if (!rootTransform.get()) {
    DbgManager::LogError("FullArea on " + name() + " has no _UIRoot on its object or above it",
                         this);
    return;
  }
  ApplySafeArea();
}

void FullArea::ApplySafeArea() {
  engine::RectTransform* rect = rectTransform.get();
  engine::RectTransform* root = rootTransform.get();
  if (!rect || !root) return;
  // With both anchors at one point, sizeDelta is the plain size and does not depend on the
  // parent's.
  rect->set_anchorMin(engine::Vector2(0.5f, 0.5f));
  rect->set_anchorMax(engine::Vector2(0.5f, 0.5f));
  rect->set_anchoredPosition(engine::Vector2(0, 0));
  rect->set_position(root->position());
  rect->set_sizeDelta(root->sizeDelta());
}
