#pragma once
#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/widgets/toggle.h"

// A toggle with separate on and off events and an icon switch showing index 0 (on) or 1 (off).
class CommonToggle : public engine::Toggle {
  ENGINE_OBJECT(CommonToggle, engine::Toggle)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnSetValue(bool on);

  // The icon switch component; its "SetIndex" (int) method is called by name, so any switch
  // component that offers it serves.
  engine::Ref<engine::Behaviour> targetIconSwitch;
  engine::EventList<> m_onSetOn;
  engine::EventList<> m_onSetOff;
};
