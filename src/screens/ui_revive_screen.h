#pragma once
#include "screens/screen_manager.h"

class UI_ReviveView;

// The revive offer, opened by the score board after a fail. This first version offers
// nothing yet: the run stands failed while it is shown.
class UI_ReviveManager : public ScreenManager<UI_ReviveManager, UI_ReviveView> {
  ENGINE_OBJECT(UI_ReviveManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_Revive";
  UI_ReviveManager() { Install("UI/UI_Revive/UI_Revive", kViewName); }
};

class UI_ReviveView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_ReviveView, H_UIFramework::ViewBase)
};
