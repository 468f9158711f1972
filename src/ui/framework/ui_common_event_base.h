#pragma once
#include "engine/scene/behaviour.h"
#include "ui/framework/ui_event_owner.h"

// Base of components that follow their owner's open and close (the nearest widget, else
// panel, else view); derived classes override Awake (running this one), OnOpen and OnClose.
class UICommonEventBase : public engine::Behaviour {
  ENGINE_OBJECT(UICommonEventBase, engine::Behaviour)

  void Awake() override;
  void OnDestroy() override;
  virtual void OnOpen() {}
  virtual void OnClose() {}

  engine::Ref<H_UIFramework::ViewBase> viewBase;
  engine::Ref<UIWidgetBase> widgetBase;
  engine::Ref<H_UIFramework::ChildPanelBase> panelBase;
  int openRegID = 0;
  int closeRegID = 0;

 private:
  void CallOpen() { OnOpen(); }
  void CallClose() { OnClose(); }
};
