/*
 * Connects an owner's open and close to two event lists. Awake finds the owner and registers,
 * OnDestroy unregisters with the same references and ids.
 */
#include "ui/framework/ui_event_helper.h"

#include "engine/core/fields.h"

ENGINE_REGISTER(UIEventHelper);

void UIEventHelper::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("onUIOpen", onUIOpen);
  v("onUIClose", onUIClose);
}

void UIEventHelper::Awake() {
  UIEventOwner owner = UIEventOwner::Find(*this);
  // Without an owner nothing is registered, so the lists are raised only by direct calls to OnOpen
  // or OnClose.
  if (owner.empty()) return;
  widgetBase = owner.widgetBase;
  panelBase = owner.panelBase;
  viewBase = owner.viewBase;
  owner.Register(H_Action<>(this, &UIEventHelper::OnOpen),
                 H_Action<>(this, &UIEventHelper::OnClose), openRegID, closeRegID);
}

void UIEventHelper::OnDestroy() { Owner().Unregister(openRegID, closeRegID); }

void UIEventHelper::OnOpen() { onUIOpen.Invoke(); }
void UIEventHelper::OnClose() { onUIClose.Invoke(); }
