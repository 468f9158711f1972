/*
 * Picks one owner for a component and routes registration to that owner's open and close tables.
 * Find sets at most one of the three references, and Register and Unregister test them in the same
 * order, so the ids return to the tables that issued them.
 */
#include "ui/framework/ui_event_owner.h"

#include "ui/framework/child_panel_base.h"
#include "ui/framework/ui_widget_base.h"
#include "ui/framework/view_base.h"

// The kinds are tried in turn, not by distance: a widget high up wins over a panel that sits
// closer.
UIEventOwner UIEventOwner::Find(const engine::Component& from) {
  UIEventOwner owner;
  if (auto* widget = from.GetComponentInParent<UIWidgetBase>(true)) {
    owner.widgetBase = widget;
  } else if (auto* panel = from.GetComponentInParent<H_UIFramework::ChildPanelBase>(true)) {
    owner.panelBase = panel;
  } else if (auto* view = from.GetComponentInParent<H_UIFramework::ViewBase>(true)) {
    owner.viewBase = view;
  }
  return owner;
}

// With no live owner both ids keep the values the caller gave them. Only one branch runs, so each
// callback is moved once.
void UIEventOwner::Register(H_Action<> onOpen, H_Action<> onClose, int& openRegID,
                            int& closeRegID) const {
  if (UIWidgetBase* widget = widgetBase.get()) {
    openRegID = widget->RegisterActiveEvent(std::move(onOpen));
    closeRegID = widget->RegisterDeactivateEvent(std::move(onClose));
  } else if (H_UIFramework::ChildPanelBase* panel = panelBase.get()) {
    openRegID = panel->RegisterOnOpenEvent(std::move(onOpen));
    closeRegID = panel->RegisterOnCloseEvent(std::move(onClose));
  } else if (H_UIFramework::ViewBase* view = viewBase.get()) {
    openRegID = view->RegisterOnOpenEvent(std::move(onOpen));
    closeRegID = view->RegisterOnCloseEvent(std::move(onClose));
  }
}

// Must get the ids that Register wrote for this owner; it does nothing when all three references
// yield null.
void UIEventOwner::Unregister(int openRegID, int closeRegID) const {
  if (UIWidgetBase* widget = widgetBase.get()) {
    widget->UnRegisterActiveEvent(openRegID);
    widget->UnRegisterDeactivateEvent(closeRegID);
  } else if (H_UIFramework::ChildPanelBase* panel = panelBase.get()) {
    panel->UnRegisterOnOpenEvent(openRegID);
    panel->UnRegisterOnCloseEvent(closeRegID);
  } else if (H_UIFramework::ViewBase* view = viewBase.get()) {
    view->UnRegisterOnOpenEvent(openRegID);
    view->UnRegisterOnCloseEvent(closeRegID);
  }
}
