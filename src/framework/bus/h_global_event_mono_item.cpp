/*
 * Ties keyed event lists to the enabled state of an object: OnEnable registers each item and
 * stores its index, which OnDisable then uses to unregister it.
 */
#include "framework/bus/h_global_event_mono_item.h"

#include "framework/bus/h_global_event_core.h"

ENGINE_REGISTER(HGlobalEventMonoItem);

void HGlobalEventMonoItem::OnEnable() {
  for (auto& item : items) item.callBackIndex = HGlobalEventCore::Register(item.key, item.callBack);
  // Fires after the loop, so its listeners can already call the items' keys.
  onEnableEvent.Invoke();
}

void HGlobalEventMonoItem::OnDisable() {
  for (auto& item : items) HGlobalEventCore::UnRegister(item.key, item.callBackIndex);
  onDisableEvent.Invoke();
}

void HGlobalEventMonoItem::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("items", items);
  v("onEnableEvent", onEnableEvent);
  v("onDisableEvent", onDisableEvent);
}
