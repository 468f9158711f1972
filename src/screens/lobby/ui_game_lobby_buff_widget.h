#pragma once
#include "engine/ui/text/text.h"
#include "framework/bus/nhandle_attribute.h"
#include "ui/framework/ui_widget_base.h"

// The lobby's buff panel: the score and coin buffs in percent and the starting combo.
class UI_GameLobby_BuffWidget : public UIWidgetBase {
  ENGINE_OBJECT(UI_GameLobby_BuffWidget, UIWidgetBase)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnActiveWidget() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  void UpdateBUff();

  engine::Ref<engine::Text> scoreValue, coinValue, comboValue;
};
