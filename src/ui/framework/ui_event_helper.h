#pragma once
#include "engine/core/event_list.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/ui_event_owner.h"

// Raises its event lists when its owner (the nearest widget, else panel, else view) opens and
// closes: a widget's activation, a panel's ShowPanel and HidePanel, a view's open and close.
class UIEventHelper : public engine::Behaviour {
  ENGINE_OBJECT(UIEventHelper, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void OnOpen();
  void OnClose();
  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("OnOpen", &UIEventHelper::OnOpen);
    t.Add("OnClose", &UIEventHelper::OnClose);
  }

  engine::Ref<H_UIFramework::ViewBase> viewBase;
  engine::Ref<UIWidgetBase> widgetBase;
  engine::Ref<H_UIFramework::ChildPanelBase> panelBase;
  int openRegID = 0;
  int closeRegID = 0;
  engine::EventList<> onUIOpen;
  engine::EventList<> onUIClose;

 private:
  UIEventOwner Owner() const { return {widgetBase, panelBase, viewBase}; }
};
