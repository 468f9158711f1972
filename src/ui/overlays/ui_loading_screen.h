/*
 * Declares the manager of the start-up loading screen and a view that adds no behaviour to
 * ViewBase, since the progress bar is driven by a separate widget that checks for the same view
 * name.
 */
#pragma once
#include <cstdint>

#include "ui/framework/view_mbase.h"

class UI_LoadingView;

// The start-up loading screen; its bar is a UI_Loading_Widget.
class UI_LoadingManager : public H_UIFramework::ViewMBase<UI_LoadingManager, UI_LoadingView> {
  ENGINE_OBJECT(UI_LoadingManager, ViewMBase)

  static constexpr const char* kViewName = "UI_Loading";
  static constexpr int kLayer = 104;

  UI_LoadingManager();
  void OpenView(uint32_t viewID, int param) override;
  void HideView(uint32_t viewID, bool isMemoryRelease) override;
};

class UI_LoadingView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_LoadingView, H_UIFramework::ViewBase)
};
