#pragma once
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_system.h"

// The UI root's switch for all UI input: locking disables the event system that delivers
// pointer events. The last one that woke is the one delayed clicks lock through.
class UIRootFunction : public engine::Behaviour {
  ENGINE_OBJECT(UIRootFunction, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  // Null until one wakes, and again once that one is destroyed.
  static UIRootFunction* Instance();

  void LockAllInput();
  void UnLockAllInput();

  engine::Ref<engine::EventSystem> eventSystem;

 private:
  void SetInputEnabled(bool enabled);
};
