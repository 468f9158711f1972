#pragma once
#include <vector>

#include "engine/core/event_list.h"
#include "engine/scene/behaviour.h"
#include "framework/bus/h_global_event_item.h"

// Registers its items globally while its object is enabled (new indexes each time).
class HGlobalEventMonoItem : public engine::Behaviour {
  ENGINE_OBJECT(HGlobalEventMonoItem, engine::Behaviour)

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

  std::vector<HGlobalEventItem> items;
  engine::EventList<> onEnableEvent;
  engine::EventList<> onDisableEvent;
};
