/*
 * Runs the touch layer and its small quality label. Opening and hiding each do the base step first
 * and then tell the view, if there is one. On show, the view writes the quality level into the
 * label, so level 2 reads "Q:2". Whether the label is visible is decided in Init, by the build
 * type.
 */
#include "ui/overlays/ui_touch_screen.h"

#include <string>

#include "framework/core/dbg_manager.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"

ENGINE_REGISTER(UI_TouchManager);
ENGINE_REGISTER(UI_TouchView);

UI_TouchManager::UI_TouchManager() { Install("UI/UI_Touch/UI_Touch", kViewName); }

void UI_TouchManager::OpenView(uint32_t viewID, int param) {
  ViewMBase::OpenView(viewID, param);
  if (UI_TouchView* view = View()) view->CallShowView(param);
}

void UI_TouchManager::HideView(uint32_t viewID, bool isMemoryRelease) {
  // Taken before the base hide, so the view can still be told afterwards, whatever View() returns
  // by then.
  UI_TouchView* view = View();
  ViewMBase::HideView(viewID, isMemoryRelease);
  if (view) view->CallHideView();
}

void UI_TouchView::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("gameStateText", gameStateText);
}

engine::Routine UI_TouchView::Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) {
  if (engine::Text* label = gameStateText.get())
    label->gameObject()->SetActive(GameCore::DebugBuild());
  else
    DbgManager::LogError(name() + ": the touch layer has no state label");
  // Awaited in place: it runs on this object and ends with it.
  engine::Routine base = ViewBase::Init(managerBase, viewID);
  co_await std::move(base);
}

void UI_TouchView::CallShowView(int param) {
  ViewBase::CallShowView(param);
  if (engine::Text* label = gameStateText.get())
    label->set_text("Q:" + std::to_string(HGameManager::QualityLevel()));
}
