/*
 * Finds the owner once in Awake, keeps it with the two registration ids, and gives both back in
 * OnDestroy.
 */
#include "ui/framework/ui_common_event_base.h"

ENGINE_REGISTER(UICommonEventBase);

void UICommonEventBase::Awake() {
  UIEventOwner owner = UIEventOwner::Find(*this);
  if (owner.empty()) return;
  widgetBase = owner.widgetBase;
  panelBase = owner.panelBase;
  viewBase = owner.viewBase;
  owner.Register(H_Action<>(this, &UICommonEventBase::CallOpen),
                 H_Action<>(this, &UICommonEventBase::CallClose), openRegID, closeRegID);
}

void UICommonEventBase::OnDestroy() {
  // If Awake found no owner, the three references are still null and this does nothing.
  UIEventOwner{widgetBase, panelBase, viewBase}.Unregister(openRegID, closeRegID);
}
