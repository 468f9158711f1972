/*
 * Sets the screen's layer, installs it under its view name and passes open and hide on to the view
 * after the base class has handled them.
 */
#include "ui/overlays/ui_loading_screen.h"

ENGINE_REGISTER(UI_LoadingManager);
ENGINE_REGISTER(UI_LoadingView);

UI_LoadingManager::UI_LoadingManager() {
  H_UIFramework::UIManager::Instance().SetViewLayer(kViewName, kLayer);
  Install("UI/UI_Loading/UI_Loading", kViewName);
}

void UI_LoadingManager::OpenView(uint32_t viewID, int param) {
  ViewMBase::OpenView(viewID, param);
  if (UI_LoadingView* view = View()) view->CallShowView(param);
}

void UI_LoadingManager::HideView(uint32_t viewID, bool isMemoryRelease) {
  // Held across the base call, in case View() is empty afterwards.
  UI_LoadingView* view = View();
  ViewMBase::HideView(viewID, isMemoryRelease);
  if (view) view->CallHideView();
}
