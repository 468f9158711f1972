/*
 * Switches the event system off and on for the whole UI. The root that wakes last becomes the
 * world's current one and installs its two methods as the AllInputLock actions; both end in
 * SetInputEnabled.
 */
#include "ui/framework/ui_root_function.h"

#include "engine/core/fields.h"
#include "framework/core/dbg_manager.h"
#include "framework/core/world_local.h"
#include "ui/controls/all_input_lock.h"

ENGINE_REGISTER(UIRootFunction);

namespace {
struct UIRootFunctionInstance {
  engine::Ref<UIRootFunction> value;
};
engine::Ref<UIRootFunction>& Current() {
  return framework::WorldLocal<UIRootFunctionInstance>().value;
}
}  // namespace

UIRootFunction* UIRootFunction::Instance() {
  // Looks the slot up through the variant that may return null, so asking for the instance is
  // possible before a root has woken.
  UIRootFunctionInstance* slot = framework::WorldLocalOrNull<UIRootFunctionInstance>();
  return slot ? slot->value.get() : nullptr;
}

void UIRootFunction::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("eventSystem", eventSystem);
}

void UIRootFunction::Awake() {
  Current() = this;
  AllInputLock::Install(H_Action<>(this, &UIRootFunction::LockAllInput),
                        H_Action<>(this, &UIRootFunction::UnLockAllInput));
}

void UIRootFunction::OnDestroy() {
  // A newer root installed its own lock; that one stays.
  if (Current().get() != this) return;
  Current() = nullptr;
  AllInputLock::Uninstall();
}

// A plain switch, not a count: one unlock undoes any number of locks.
void UIRootFunction::LockAllInput() { SetInputEnabled(false); }
void UIRootFunction::UnLockAllInput() { SetInputEnabled(true); }

void UIRootFunction::SetInputEnabled(bool enabled) {
  engine::EventSystem* system = eventSystem.get();
  // Without an event system the request is logged and dropped.
  if (!system) {
    DbgManager::LogError("UIRootFunction on " + name() + " has no eventSystem; input is not " +
                             (enabled ? "unlocked" : "locked"),
                         this);
    return;
  }
  system->set_enabled(enabled);
}
