#pragma once
#include "screens/screen_manager.h"

class UI_GameScoreView;

// The in-run HUD, shown with a run. This first version shows nothing of the run yet.
class UI_GameScoreManager : public ScreenManager<UI_GameScoreManager, UI_GameScoreView> {
  ENGINE_OBJECT(UI_GameScoreManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_GameScore";
  UI_GameScoreManager() { Install("UI/UI_GameScore/UI_GameScore", kViewName); }
};

class UI_GameScoreView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_GameScoreView, H_UIFramework::ViewBase)
};
