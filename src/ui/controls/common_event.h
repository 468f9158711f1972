#pragma once
#include <string>
#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"

// An event list raised by key.
struct EventItem {
  std::string key;
  engine::EventList<> Event;

  void Fields(engine::FieldVisitor& v) {
    v("key", key);
    v("Event", Event);
  }
};

// Keyed event lists for templates: CallEvent raises every item of the key, in list order.
class CommonEvent : public engine::Behaviour {
  ENGINE_OBJECT(CommonEvent, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  // Keys compare exactly, case included.
  void CallEvent(const std::string& key);
  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("CallEvent", &CommonEvent::CallEvent);
  }

  std::vector<EventItem> EventItems;
};
