#pragma once
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "framework/bus/h_global_event_item.h"

// A local table of keyed events that its owner fires directly (never registered globally).
class SingleItemEvent : public engine::Behaviour {
  ENGINE_OBJECT(SingleItemEvent, engine::Behaviour)

  // Invokes every item whose key equals `key` exactly, in list order; items added by a
  // listener during the walk are reached too.
  void CallEvent(const std::string& key);
  void Fields(engine::FieldVisitor& v) override;

  std::vector<HGlobalEventItem> items;
};
