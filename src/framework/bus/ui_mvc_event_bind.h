#pragma once
#include <string>
#include <vector>

#include "engine/core/event_list.h"
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"

// One editor-wired handler of a notification name.
struct MVCEventItem {
  std::string key;
  engine::EventList<> handle;
  void Fields(engine::FieldVisitor& v) {
    v("key", key);
    v("handle", handle);
  }
};

// Placed on objects inside a screen template: at view initialisation each item becomes a
// parameterless handler of its key that invokes its event list.
class UIMVCEventBind : public engine::Behaviour {
  ENGINE_OBJECT(UIMVCEventBind, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override {
    Super::Fields(v);
    v("mVCEventItems", mVCEventItems);
  }

  std::vector<MVCEventItem> mVCEventItems;
};
