#pragma once
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/bus/nhandle_attribute.h"
#include "ui/framework/ui_widget_base.h"

// The pause panel: continue, the track list (auto-play and debug builds), the ad debugger
// (debug builds) and a line naming the run's clip, chart and language.
class UI_GameScore_PauseWidget : public UIWidgetBase {
  ENGINE_OBJECT(UI_GameScore_PauseWidget, UIWidgetBase)

 public:
  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::ViewBase* parentView) override;
  void OnActiveWidget() override;
  void OnDeactivateWidget() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  // Continues a paused run and closes the panel; nothing otherwise.
  void OnContinueButtonClick();
  void OnListButtonClick();
  void OnAdDebugClick();
  void OnGameStart();

  engine::Ref<engine::Button> continueButton, listButton, ADDebug;
  engine::Ref<engine::Text> fileName;
};
