#pragma once
#include <cstdint>

#include "ui/framework/view_mbase.h"

// The manager of a game screen: the base show and hide steps, then the view's own.
template <class T, class Tview>
class ScreenManager : public H_UIFramework::ViewMBase<T, Tview> {
  using Base = H_UIFramework::ViewMBase<T, Tview>;
  ENGINE_OBJECT(ScreenManager, Base)

 public:
  void OpenView(uint32_t viewID, int param) override {
    Base::OpenView(viewID, param);
    if (Tview* view = this->View()) view->CallShowView(param);
  }
  void HideView(uint32_t viewID, bool isMemoryRelease) override {
    Tview* view = this->View();
    Base::HideView(viewID, isMemoryRelease);
    if (view) view->CallHideView();
  }
};
