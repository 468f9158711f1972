#pragma once
#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/ui/widgets/toggle.h"
#include "ui/controls/image_sprite_switch.h"

// A toggle with separate on and off events and an icon switch showing index 0 (on) or 1 (off).
class CommonToggle : public engine::Toggle {
  ENGINE_OBJECT(CommonToggle, engine::Toggle)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnSetValue(bool on);

  engine::Ref<ImageSpriteSwitch> targetIconSwitch;
  engine::EventList<> m_onSetOn;
  engine::EventList<> m_onSetOff;
};
